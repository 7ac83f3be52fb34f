#pragma once
// The search launcher's controller: its switches and their storage ("launcher.enabled",
// "launcher.favorites", "launcher.rules", "launcher.spotlight", "launcher.hotKey",
// "launcher.quickChoices.v1"), the installed applications and their throttled rescans, the
// global hot key, the quick choices, the wish to take over Command-Space, and the panel. It
// carries out the result chosen in the panel: opens an item, copies an answer, runs a rule. The
// coordinator holds it off (suspend) and lets it go (resume). Main thread only; the operations the
// coordinator's tests record are virtual.
#include "launcher/application_catalog.h"
#include "launcher/launch_item.h"
#include "launcher/launcher_host.h"
#include "launcher/launcher_hot_key.h"
#include "launcher/launcher_panel.h"
#include "launcher/launcher_result.h"
#include "launcher/launcher_shortcut.h"
#include "runtime/clock.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"
#include "shortcuts/key_binding.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class ApplicationFolders;
class BundleResources;
class EventSystem;
class HotKeyService;
class Pasteboard;
class UserDefaults;
class Workspace;
struct PlatformServices;

// The platform the launcher uses; any may be null (a test's world without it).
struct LauncherServices {
    Workspace* workspace = nullptr;
    Pasteboard* pasteboard = nullptr;
    HotKeyService* hotKeys = nullptr;
    const EventSystem* events = nullptr;
    const ApplicationFolders* folders = nullptr;
    const BundleResources* bundles = nullptr;
    QString ownBundlePath;

    static LauncherServices of(const PlatformServices& platform);
};

class AppLauncher : public QObject {
    Q_OBJECT
public:
    using PanelFactory = std::function<std::unique_ptr<LauncherPanel>()>;
    using Services = LauncherServices;
    static constexpr Duration rescanInterval = std::chrono::seconds(60);

    explicit AppLauncher(UserDefaults* defaults, Services services = {}, PanelFactory makePanel = {},
                         QObject* parent = nullptr);
    ~AppLauncher() override;

    // --- Published ---
    bool enabled() const { return enabled_; }
    bool includeFavorites() const { return includeFavorites_; }
    void setIncludeFavorites(bool on);
    bool includeRules() const { return includeRules_; }
    void setIncludeRules(bool on);
    const std::vector<LauncherShortcut>& shortcuts() const { return shortcuts_; }
    void setShortcuts(std::vector<LauncherShortcut> shortcuts);
    bool replaceSpotlight() const { return replaceSpotlight_; }
    // The takeover is in effect; only the coordinator sets it.
    bool spotlightActive() const { return spotlightActive_; }
    void setSpotlightActive(bool active);
    const std::optional<KeyBinding>& binding() const { return binding_; }
    const std::optional<QString>& problem() const { return problem_; }
    bool loadFailed() const { return loadFailed_; }
    void setLoadFailed(bool failed);
    bool scanning() const { return scanning_; }
    const std::vector<LaunchItem>& applications() const { return applications_; }

    // --- State ---
    bool suspended() const { return suspended_; }
    const std::optional<KeyBinding>& installed() const { return installed_; }
    std::optional<Instant> lastScan() const { return lastScan_; }
    LauncherHotKey& hotKey() { return hotKey_; }
    // Created by the first present().
    LauncherPanel* panel() const { return panel_.get(); }
    Workspace* workspace() const { return services_.workspace; }

    // --- Operations ---
    // Keeps the coordinator weakly; its hot key toggles the launcher through it.
    virtual void start(LauncherHost& host);
    virtual void present();
    void setEnabled(bool on);
    void setSpotlight(bool on);
    // An enabled keyboard rule uses plain ⌘Space.
    bool spotlightConflict() const;
    std::vector<LauncherButton> buttons(const std::vector<AutomationRule>& rules) const;
    // The rules the launcher offers.
    std::vector<AutomationRule> actions() const;
    void refresh(bool force);
    // Validates, installs and saves the hot key; the reason when it is refused.
    std::optional<QString> assign(const KeyBinding& binding);
    // "Fjern snarvei": no hot key any more, stored or installed.
    void removeHotKey();
    virtual void registerSaved();
    virtual void unregister();
    virtual void suspend();
    virtual void resume();
    void choose(const LauncherResult& result);

signals:
    // After any published value changed.
    void changed();

protected:
    // The host while its lifetime object exists.
    LauncherHost* host() const { return hostLifetime_ ? host_ : nullptr; }

    std::optional<KeyBinding> installed_;

private:
    static Task<> scan(QPointer<AppLauncher> self, ApplicationCatalog::Sources sources,
                       std::shared_ptr<SerialExecutor> executor);
    // assign() without telling the coordinator.
    std::optional<QString> install(const KeyBinding& binding);
    void dismissPanel();
    void reservationChanged();

    UserDefaults* defaults_;
    Services services_;
    PanelFactory makePanel_;
    LauncherHotKey hotKey_;
    std::unique_ptr<LauncherPanel> panel_;
    TaskHandle<> loading_;
    std::optional<Instant> lastScan_;
    bool suspended_ = false;
    LauncherHost* host_ = nullptr;
    QPointer<QObject> hostLifetime_;
    // Shared with a scan that starts after the launcher has gone.
    std::shared_ptr<SerialExecutor> scanner_ = std::make_shared<SerialExecutor>(QStringLiteral("Ovinta applications"));
    // Unreadable stored bytes, kept aside before the first write over them.
    bool hotKeyUnreadable_ = false;
    bool shortcutsUnreadable_ = false;

    bool enabled_ = true;
    bool includeFavorites_ = true;
    bool includeRules_ = true;
    std::vector<LauncherShortcut> shortcuts_;
    bool replaceSpotlight_ = false;
    bool spotlightActive_ = false;
    std::optional<KeyBinding> binding_;
    std::optional<QString> problem_;
    bool loadFailed_ = false;
    bool scanning_ = false;
    std::vector<LaunchItem> applications_;
};

}  // namespace ovinta
