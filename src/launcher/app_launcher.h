#pragma once
// The search launcher's controller, as far as the coordinator uses it: whether it is on, whether
// it takes over Command-Space, its hot key and its panel. Reads "launcher.enabled" (true when
// missing), "launcher.spotlight" (false) and "launcher.hotKey". The operations are virtual so the
// coordinator's tests can record them. Main thread only.
#include "launcher/launcher_host.h"
#include "launcher/launcher_panel.h"
#include "shortcuts/key_binding.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class UserDefaults;

class AppLauncher : public QObject {
    Q_OBJECT
public:
    using PanelFactory = std::function<std::unique_ptr<LauncherPanel>()>;

    explicit AppLauncher(UserDefaults* defaults, PanelFactory makePanel = {}, QObject* parent = nullptr);
    ~AppLauncher() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool replaceSpotlight() const { return replaceSpotlight_; }
    void setReplaceSpotlight(bool on);
    // The takeover is in effect; the coordinator sets it whenever it hands the bindings on.
    bool spotlightActive() const { return spotlightActive_; }
    void setSpotlightActive(bool active);
    bool loadFailed() const { return loadFailed_; }
    void setLoadFailed(bool failed);
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    const std::optional<KeyBinding>& installed() const { return installed_; }
    const std::optional<KeyBinding>& binding() const { return binding_; }
    const std::optional<QString>& problem() const { return problem_; }
    // Created on first use.
    LauncherPanel* panel() const { return panel_.get(); }

    // Keeps the coordinator weakly; its hot key toggles the launcher through it.
    virtual void start(LauncherHost& host);
    virtual void present();
    virtual void registerSaved();
    virtual void unregister();
    // The hot key was pressed.
    void hotKeyPressed();

signals:
    // After any published value changed.
    void changed();

protected:
    // The host while its lifetime object exists.
    LauncherHost* host() const { return hostLifetime_ ? host_ : nullptr; }

    UserDefaults* defaults_;
    PanelFactory makePanel_;
    LauncherHost* host_ = nullptr;
    QPointer<QObject> hostLifetime_;
    std::unique_ptr<LauncherPanel> panel_;
    bool enabled_ = true;
    bool replaceSpotlight_ = false;
    bool spotlightActive_ = false;
    bool loadFailed_ = false;
    bool suspended_ = false;
    std::optional<KeyBinding> binding_;
    std::optional<KeyBinding> installed_;
    std::optional<QString> problem_;
};

}  // namespace ovinta
