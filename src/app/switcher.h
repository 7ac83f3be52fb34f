#pragma once
// The coordinator: the application's delegate and the root of all state. It owns every
// long-lived model object, publishes what the settings and the panel observe, runs the start-up
// and termination sequences, keeps the keyboard tap in line with the switcher preference, the
// Accessibility trust and the session's interruptions, routes the settings window, and ends every
// switcher session through hide().
//
// Trust and the switcher preference (SwitcherAccess), the stored switcher preferences
// (SwitcherPreferences) and the settings window's navigation (SettingsNavigation) are model
// objects of their own that it owns and connects.
//
// Its code is split by concern: switcher.cpp (creation, bindings, window history, thumbnails,
// release and hide), switcher_startup.cpp (launch, callbacks, termination, notifications),
// switcher_interruptions.cpp (sleep, lock, user switch), switcher_settings.cpp (settings routing,
// launcher toggle), switcher_dispatch.cpp (the tap's actions and the session's
// steps), switcher_presentation.cpp (show delay, window list, system-switcher hand-off),
// switcher_choose.cpp (commits and activation), switcher_quit.cpp (quitting from the panel),
// switcher_edit.cpp (board edits and the way back to settings), switcher_events.cpp (application
// and space events), switcher_selfcheck.cpp (the self-check and the panel probe).
//
// Main thread only. Every callback and task it hands out holds it weakly.
#include "app/report_log.h"
#include "app/application_object.h"
#include "app/switcher_environment.h"
#include "app/show_delay.h"
#include "platform/session_interruptions.h"
#include "shortcuts/rule_shortcut.h"
#include "editor/gallery_editor.h"
#include "launcher/launcher_host.h"
#include "model/gallery_library.h"
#include "panel/gallery_selection.h"
#include "boards/board_host.h"
#include "panel/panel_host.h"
#include "platform/running_application.h"
#include "platform/system_log.h"
#include "runtime/clock.h"
#include "runtime/observation.h"
#include "runtime/report_sink.h"
#include "runtime/task.h"
#include "settings/app_updates.h"
#include "settings/login_item.h"
#include "settings/settings_context.h"
#include "settings/settings_navigation.h"
#include "settings/switcher_access.h"
#include "settings/switcher_preferences.h"
#include "settings/switcher_state_host.h"
#include "shortcuts/shortcut_filter.h"
#include "shortcuts/shortcut_options.h"
#include "windows/app_history.h"
#include "windows/force_quit_confirmation.h"
#include "windows/tab_ref.h"
#include "windows/window_ref.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ovinta {

class AppLauncher;
class AutomationStore;
class GalleryEditor;
class GalleryInteraction;
class LidController;
enum class DesktopPlayer;
class MusicAccess;
class MusicController;
class QuitMenu;
class SettingsWindow;
class ShortcutTap;
class StyleBook;
class SwitcherPanel;
class WindowCatalog;
class WindowHistory;
class WindowThumbnails;
struct WorkspaceNotification;

class Switcher final : public QObject, public BoardHost, public LauncherHost, public SwitcherStateHost {
    Q_OBJECT
public:
    using Selection = PanelHost::Selection;

    // Status texts of its own (Norwegian keys, localised when shown); the access has the others.
    static constexpr auto messagePaused = "Tastatursnarveier er midlertidig satt på pause.";

    static constexpr Duration settingsReportDelay = std::chrono::milliseconds(450);
    // After an activation, when the front application is checked.
    static constexpr Duration activationCheckDelay = std::chrono::milliseconds(1100);
    static constexpr Duration panelProbeDelay = std::chrono::milliseconds(250);
    static constexpr Duration settingsReturnDelay = std::chrono::milliseconds(180);
    static constexpr auto messageNotFocused = "Valgt app fikk ikke fokus.";

    explicit Switcher(SwitcherEnvironment environment, QObject* parent = nullptr);
    ~Switcher() override;

    // --- Application delegate ---
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    void applicationDidChangeScreenParameters();
    void applicationDidBecomeActive();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    // --- Owned objects ---
    AppUpdates& updates() { return *updates_; }
    StyleBook& looks() { return *looks_; }
    GalleryLibrary& library() override { return *library_; }
    // The shared thumbnail store and the music controller that the library works with.
    WindowThumbnails& thumbnails() { return *thumbnails_; }
    MusicController& music() { return *music_; }
    AutomationStore& automations() override { return *automations_; }
    LidController& lid() { return *lid_; }
    LoginItem& login() { return *login_; }
    AppLauncher& launcher() { return *launcher_; }
    WindowCatalog& catalog() override { return *catalog_; }
    std::shared_ptr<WindowCatalog> sharedCatalog() override { return catalog_; }
    ShortcutTap& tap() { return *tap_; }
    WindowHistory& windowHistory() { return *windowHistory_; }
    QuitMenu& quitMenu() { return *quitMenu_; }
    const AppHistory& history() const { return history_; }
    // What the settings window is given.
    SettingsContext settingsContext();
    // Made on first use.
    SettingsWindow& settingsWindow();
    SwitcherPanel& panel();
    bool hasPanel() const { return bool(panel_); }
    bool hasSettingsWindow() const { return bool(settingsWindow_); }

    // --- Published state ---
    bool selectsWindows() const { return selectsWindows_; }
    // The stored switcher preferences, and trust, the switcher preference and the status message.
    SwitcherPreferences& preferences() { return *preferences_; }
    const SwitcherPreferences& preferences() const { return *preferences_; }
    SwitcherAccess& access() { return *access_; }
    const SwitcherAccess& access() const { return *access_; }
    bool pointerSelects() const override { return preferences_->pointerSelects(); }
    bool selectOnRelease() const override { return preferences_->selectOnRelease(); }
    qint32 origin() const override { return origin_; }
    std::vector<RunningApplicationPtr> apps() const override { return apps_; }
    const std::vector<RuleShortcut>& ruleShortcuts() const { return ruleShortcuts_; }
    qint64 generation() const { return generation_; }
    const SwitcherSession& session() const { return session_; }
    int spaces() const { return spaces_; }
    bool reporting() const { return reporting_; }
    // The number of choices of the open session.
    int choiceCount() const;

    // --- Settings routing ---
    // The selected page, the search and the find requests of the settings window.
    SettingsNavigation& navigation() { return *navigation_; }
    const SettingsNavigation& navigation() const { return *navigation_; }
    void showSettings(SettingsPage page);
    void toggleLauncher() override;

    // --- Keyboard ---
    // Hands the rule shortcuts and the Command-Space takeover to the tap; answers whether they are
    // in effect. The launcher calls it when its takeover or enabled state changes.
    bool updateBindings() override;
    // The running applications the switcher offers: regular, not this program, in history order
    // after `front` (the session's origin when none).
    std::vector<RunningApplicationPtr> candidates(std::optional<qint32> front) const;

    // --- Report log ---
    // The message is built only when a line is really written.
    template <typename Message>
    void log(Message&& message) {
        report_.log(std::forward<Message>(message));
    }
    // A sink for components that report themselves; it holds the coordinator weakly.
    ReportSink reportSink();
    void recordPlaybackUpdate(Duration elapsed) override;
    void report(const std::function<QString()>& line) override { log(line); }

    // --- Session (the tap's actions and the panel's commands) ---
    void handle(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt) override;
    void choose(int index, Selection via) override;
    void pointerChanged(int index, bool inside, QPointF location) override;
    void openPanelSettings() override;
    void showLayoutSettings() override;
    void quitSelectedApp() override;
    void finishGalleryEdit(bool save) override;
    // The hover quit button of the tile at `index`: none for applications that may not be quit.
    std::optional<QuitHover::Target> quitControl(int index) override;
    // A session is open exactly while it has applications.
    bool sessionOpen() const { return !apps_.empty(); }
    // The index into apps() of an item: in a window session the entry's application.
    int appIndex(int index) const;
    // The settings' "show the switcher": a session without a Command hold.
    void showNow();
    // Commits a window-list entry, optionally with one of its browser tabs.
    void chooseWindow(int index, Selection via, std::optional<TabRef> tab) override;
    void activate(int index, Selection via, std::optional<WindowRef> window, std::optional<TabRef> tab);
    // Quitting from the panel's controls and cards.
    void showQuitMenu(const RunningApplicationPtr& app);
    void quitFromWidget(const RunningApplicationPtr& app, bool force);
    void showQuitMenu(const AppQuit& app) override { showQuitMenu(app.application()); }
    void quitFromWidget(const AppQuit& app, bool force) override { quitFromWidget(app.application(), force); }
    void keepOpenForWidget() override;
    // Board edits inside the panel.
    void editGallery(GalleryEditor::Source source, bool focus);
    void editGallery(bool focus) override { editGallery(GalleryEditor::Source::gallery, focus); }
    void showGallerySettings() override { showSettings(SettingsPage::gallery); }
    void showMusicSettings() override { showSettings(SettingsPage::music); }
    // A key recorder of the settings starts or ends recording.
    void recordingShortcut(bool recording);
    // File, folder and application cards open their target through it.
    void open(const QUrl& url) override;
    const std::optional<Selection>& pendingChoice() const { return pendingChoice_; }
    const RunningApplicationPtr& quitRequested() const { return quitRequested_; }
    bool confirmingForceQuit() const { return quitAlert_.has_value(); }
    // The self-check of "--verify"; its lines go only to the report log.
    void verifyInstallation();

    // Trust as the system answers it now, without prompting.
    bool isTrustedNow() const override;
    // The application object (quitting, coming forward); null in a world without one.
    ApplicationObject* application() const { return env_.application; }

    // --- PanelHost and LauncherHost ---
    QObject* lifetime() override { return this; }
    const ShortcutOptions& switcherShortcuts() const override;
    bool accessTrusted() const override;
    void requestAccess() override;
    void showSettingsFromLauncher(bool lastShown) override;
    void launcherReservationChanged() override;
    GalleryStyle style() const override;
    GalleryInteraction& interaction() override { return *interaction_; }
    QString confirmationLabel() const override;
    BoardEditor* galleryEditor() override;
    Subscription observe(std::function<void()> changed) override;

signals:
    // After any published value changed: the coordinator's own, the navigation's, the
    // preferences' and the access state's.
    void stateChanged();

private:
    bool hasArgument(const char* argument) const;
    Instant now() const;


    // Start-up pieces.
    bool handOverToRunningInstance();
    void connectCallbacks();
    void subscribe();
    void observeNotifications();
    void seedHistory();
    void openOnLaunch();
    void workspaceNotified(const WorkspaceNotification& notification);
    void distributedNotified(const QString& name);
    void activated(const RunningApplicationPtr& application);
    void terminated(const RunningApplicationPtr& application);
    void spaceChanged();
    void removeTerminatedApp(const RunningApplicationPtr& application);
    void probeActivation(const char* key);

    // Session pieces.
    void step(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt);
    void commitOnRelease(Instant pressedAt);
    void setSelection(const GallerySelection& selection);
    std::optional<QPointF> pointerLocation() const;
    qint32 frontPid() const;
    // Where the application `pid` stands in `apps`; none when it is not there.
    static std::optional<int> positionOf(const std::vector<RunningApplicationPtr>& apps, qint32 pid);
    bool panelVisible() const;
    void dismissLauncherPanel();
    void schedulePanel(bool fromButton, Instant pressedAt);
    void presentSwitcher(Instant pressedAt);
    void prepareSwitcher(bool stage);
    void watchSystemSwitcher();
    void loadGalleryWindows(bool focus);
    void windowsLoaded(int count, bool focus);
    void showPanelAgain();
    bool inSession(const RunningApplicationPtr& app) const;
    void requestQuit(const RunningApplicationPtr& app, bool force);
    void quitFailed(const RunningApplication& app);
    void beep();
    void inspectPanel();
    std::optional<PanelWindowState> panelWindowState() const;

    static Task<void> outsideClickReport(QPointer<Switcher> owner, qint64 generation, qint32 origin);
    static Task<void> showAfterDelay(QPointer<Switcher> owner, qint64 generation, Instant pressedAt, ShowDelay delay);
    static Task<void> awaitCompositor(QPointer<Switcher> owner, qint64 generation, Instant pressedAt);
    static Task<void> watchForSystemSwitcher(QPointer<Switcher> owner, quint32 window, quint32 display);
    static Task<void> focusWindow(QPointer<Switcher> owner, WindowRef window, std::optional<TabRef> tab);
    static Task<void> verifyActivation(QPointer<Switcher> owner, qint64 generation, RunningApplicationPtr app);
    static Task<void> returnToSettings(QPointer<Switcher> owner, qint64 generation, SettingsPage page, qint32 origin);
    static Task<void> probePanel(QPointer<Switcher> owner, qint64 generation);
    // While nothing is shown, the panel is drawn out of sight once the launch, a change of style or
    // the switcher starting has settled, so the next press finds its captions and tiles ready.
    void scheduleRehearsal();
    void rehearsePanel();
    static Task<void> rehearseLater(QPointer<Switcher> owner);
    // The self-check's one read of a running player, and its media line.
    static Task<void> readPlayer(QPointer<Switcher> owner, MusicAccess* access, DesktopPlayer player, qint32 pid);
    void sessionChanged(const QString& name);

    bool reservesShortcut(const KeyBinding& binding) const;
    // --- SwitcherStateHost ---
    void releaseSwitcher(bool keepRules) override;
    void switcherStarted() override;
    void followFrontWindow();
    void prepareThumbnails();
    void hide(bool animated);
    void suspendLauncher();
    // A key recorder listens; the launcher stays held off until it ends.
    bool recordingShortcut_ = false;
    bool historyFollowsWindows() const;

    static Task<void> reportSettings(QPointer<Switcher> owner);

    SwitcherEnvironment env_;
    ReportLog report_;
    Logger shortcutLog_;

    // Fields in declaration (and creation) order.
    std::unique_ptr<AppUpdates> updates_;
    std::unique_ptr<StyleBook> looks_;
    // Before the library, which purges and clears them: they go after it.
    std::unique_ptr<WindowThumbnails> thumbnails_;
    std::unique_ptr<MusicAccess> musicAccess_;
    std::unique_ptr<MusicController> music_;
    std::unique_ptr<GalleryLibrary> library_;
    std::unique_ptr<AutomationStore> automations_;
    std::unique_ptr<LidController> lid_;
    std::unique_ptr<LoginItem> login_;
    std::unique_ptr<AppLauncher> launcher_;
    // Shared: a board fading out keeps the catalog it was built with.
    std::shared_ptr<WindowCatalog> catalog_;
    bool selectsWindows_ = false;
    std::unique_ptr<SettingsNavigation> navigation_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<GalleryInteraction> interaction_;
    std::vector<RunningApplicationPtr> apps_;
    qint32 origin_ = 0;
    std::unique_ptr<ShortcutTap> tap_;
    std::unique_ptr<SwitcherPreferences> preferences_;
    std::unique_ptr<SwitcherAccess> access_;
    std::vector<RuleShortcut> ruleShortcuts_;
    std::unique_ptr<SwitcherPanel> panel_;
    std::unique_ptr<GalleryEditor> galleryEditor_;
    Workspace* workspace_ = nullptr;
    AppHistory history_;
    std::unique_ptr<WindowHistory> windowHistory_;
    Subscription initialFocusLayout_;
    Subscription historyPreferences_;
    qint64 generation_ = 0;
    std::optional<Selection> pendingChoice_;
    RunningApplicationPtr quitRequested_;
    std::optional<ForceQuitConfirmation> quitAlert_;
    qint64 quitAlertId_ = 0;
    qint64 quitAlerts_ = 0;
    std::unique_ptr<QuitMenu> quitMenu_;
    std::optional<Instant> releasedAt_;
    std::optional<std::pair<qint32, Instant>> activationProbe_;
    TaskHandle<void> presentation_;
    TaskHandle<void> systemSwitcherCheck_;
    TaskHandle<void> rehearsal_;
    SwitcherSession session_;
    Subscription thumbnailPreferences_;
    int spaces_ = 0;
    const bool reporting_;

    // Launch bookkeeping.
    bool launched_ = false;     // start-up went past the single-instance check
    bool handedOver_ = false;   // another instance runs; this one quits
    bool terminated_ = false;
    bool loginLaunch_ = false;
    std::vector<QMetaObject::Connection> observers_;
    // The pending "settings page=" lines; cancelled with the coordinator.
    std::vector<TaskHandle<void>> settingsReports_;
};

}  // namespace ovinta
