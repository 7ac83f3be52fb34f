// Launch, the callbacks handed out at launch, the standing subscriptions, the notifications and
// termination.
#include "app/switcher.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "lid/lid_controller.h"
#include "model/style_book.h"
#include "panel/switcher_panel.h"
#include "platform/bundle.h"
#include "platform/screens.h"
#include "platform/workspace.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/window_history.h"
#include "windows/window_thumbnails.h"

namespace ovinta {

void Switcher::applicationDidFinishLaunching() {
    // Either flag ends a repeated call: launched_ after a normal start, handedOver_ in a copy that
    // is already on its way out.
    if (launched_ || handedOver_) return;
    // 1. A second copy brings the first forward and quits before touching anything.
    if (handOverToRunningInstance()) return;
    // Set only once the hand-over has been ruled out, because applicationWillTerminate() takes
    // this flag as the sign that there is something to end.
    launched_ = true;
    // 2.–3.
    updates_->start();
    // Without a workspace there is no launch event, and the decision is made on an empty value.
    loginLaunch_ = LoginItem::isLoginLaunch(workspace_ ? workspace_->launchEvent() : std::nullopt);
    // 4.–6.
    if (reporting_) lid_->overlay().report = reportSink();
    // The overlay got its report sink just before this, so whatever it reports during the start
    // already reaches the log.
    lid_->start();
    launcher_->start(*this);
    // 7.–12.
    connectCallbacks();
    // Must follow connectCallbacks(): by now the automations hold the shortcut options, the check
    // for reserved shortcuts and the callback that installs bindings.
    automations_->activate();
    // 13.–15.
    subscribe();
    // 16.–18.
    observeNotifications();
    // 19.–20.
    seedHistory();
    log([this] {
        return QStringLiteral("launch pid=%1 trusted=%2")
            .arg(workspace_ ? workspace_->processIdentifier() : 0)
            .arg(reportBool(access_->trusted()));
    });
    // 21.–23.
    if (hasArgument("--verify")) verifyInstallation();
    if (hasArgument("--access") && !access_->trusted()) access_->requestAccess();
    // Has to come before applySwitcherPreference() below, so the override is in place when the
    // preference is applied.
    if (hasArgument("--probe")) access_->setSwitcherEnabledForRun(true);  // for this run only; nothing stored
    // 24.–25.
    access_->applySwitcherPreference();
    const bool loginLaunch = loginLaunch_;
    log([this, loginLaunch] {
        return QStringLiteral("login launch=%1 registered=%2 approval=%3")
            .arg(reportBool(loginLaunch), reportBool(login_->status() == LoginItemStatus::enabled),
                 reportBool(login_->status() == LoginItemStatus::requiresApproval));
    });
    scheduleRehearsal();
    // 26. After the current pass of the run loop.
    if (!loginLaunch_) {
        // A launch at login opens no settings window. The posted call may outlive the switcher,
        // hence the guarded pointer and the check inside.
        QPointer<Switcher> self(this);
        mainExecutor().post([self] {
            if (self) self->openOnLaunch();
        });
    }
}

// Looks for another live process with this bundle identifier, activates it and asks this one to
// terminate. Without a workspace or an identifier no comparison is possible, and the launch goes
// on as usual.
bool Switcher::handOverToRunningInstance() {
    if (!workspace_) return false;
    auto identifier = env_.platform.bundle.identifier();
    if (!identifier) return false;
    const qint32 own = workspace_->processIdentifier();
    for (const auto& app : workspace_->runningApplications(*identifier)) {
        // The own process is in the list too. A copy that is already terminated is passed over, or
        // a quick relaunch would hand over to a process that is gone.
        if (app->isTerminated() || app->processIdentifier() == own) continue;
        // Set before terminate() is called, so a launch callback that arrives during the shutdown
        // starts nothing.
        handedOver_ = true;
        app->activate(0);
        if (env_.application) env_.application->terminate();
        return true;
    }
    return false;
}

// The receivers store these functions, so each one holds a guarded pointer. With the switcher
// gone, the two that return a value answer false and the others do nothing.
void Switcher::connectCallbacks() {
    QPointer<Switcher> self(this);
    automations_->reservedShortcut = [self](const KeyBinding& binding) {
        return self ? self->reservesShortcut(binding) : false;
    };
    tap_->onAction = [self](const ShortcutFilter::Action& action, std::optional<Instant> pressedAt) {
        // An action that comes without a press time is stamped with the present moment.
        if (self) self->handle(action, false, pressedAt.value_or(mainExecutor().now()));
    };
    tap_->onDisabled = [self](bool timedOut) {
        if (self) self->access_->filterDisabled(timedOut);
    };
    automations_->options = preferences_->shortcuts();
    automations_->updateBindings = [self](const std::vector<RuleShortcut>& shortcuts) {
        if (!self) return false;
        // updateBindings() takes no arguments, so the new rule shortcuts must be stored before it
        // runs. Its result goes back to the automations.
        self->ruleShortcuts_ = shortcuts;
        return self->updateBindings();
    };
}

// A shortcut is reserved in two cases: it is Command-Space while the enabled launcher replaces
// Spotlight, whatever shortcut is installed, or it equals the launcher's installed shortcut.
bool Switcher::reservesShortcut(const KeyBinding& binding) const {
    constexpr std::int64_t space = 49;
    constexpr std::uint64_t command = 0x100000;
    if (launcher_->enabled() && launcher_->replaceSpotlight() && binding.key && binding.key->code == space &&
        binding.modifiers == command)
        return true;
    const auto& installed = launcher_->installed();
    if (!installed) return false;
    // Bindings with a key must match in both key code and modifiers. A binding of modifiers alone
    // matches only an installed one without a key, so Option by itself does not collide with
    // Option-Space.
    if (binding.key) return installed->key && installed->key->code == binding.key->code && installed->modifiers == binding.modifiers;
    return !installed->key && installed->modifiers == binding.modifiers;
}

void Switcher::subscribe() {
    QPointer<Switcher> self(this);
    // The first Fokus style of the run seeds the Fokus arrangement once, unless one is stored.
    auto seed = [self] {
        // The subscription doubles as the once-only mark: it stays active until the first Fokus
        // style has been seen.
        if (!self || !self->initialFocusLayout_.active()) return;
        if (self->looks_->current().layout != GalleryStyle::Layout::focus) return;
        // Ended before the arrangement is applied, so a style change that follows from it cannot
        // seed a second time.
        self->initialFocusLayout_.reset();
        const GalleryConfiguration& config = self->library_->config();
        if (!config.focusArrangement) self->library_->apply(GalleryArrangement(config, true), true);
    };
    connect(looks_.get(), &StyleBook::currentChanged, this, [self] {
        if (self) self->scheduleRehearsal();
    });
    // Only the change to running calls for a rehearsal; a stop passes without one.
    connect(access_.get(), &SwitcherAccess::runningChanged, this, [self] {
        if (self && self->access_->running()) self->scheduleRehearsal();
    });
    auto connection = connect(looks_.get(), &StyleBook::currentChanged, this, seed);
    initialFocusLayout_ = Subscription([connection] { QObject::disconnect(connection); });
    // Called directly because a style that is already Fokus at launch sends no change. It must
    // come after the subscription is assigned, otherwise seed() would find it inactive and return.
    seed();

    auto configs = observeSignal<GalleryConfiguration>(library_.get(), &GalleryLibrary::configChanged,
                                                       [](GalleryLibrary* l) { return l->config(); });
    auto styles = observeSignal<GalleryStyle>(looks_.get(), &StyleBook::currentChanged,
                                              [](StyleBook* b) { return b->current(); });
    historyPreferences_ = latestOf<GalleryConfiguration, GalleryStyle>(
        configs, styles,
        [](const GalleryConfiguration& c, const GalleryStyle& s) {
            // The order of recent windows matters only when the style switches between windows and
            // the configuration sorts by it.
            return s.switchesWindows() && c.windowOrder() == GalleryConfiguration::WindowOrder::recentWindows;
        },
        std::function<void(const bool&)>([self](const bool& follows) {
            if (!self) return;
            // The preference is not enough by itself; switcher access must be running as well. In
            // any other case the following stops and the recent windows are cleared, so no
            // outdated order is left behind.
            if (follows && self->access_->running()) {
                self->followFrontWindow();
            } else {
                self->windowHistory_->follow(std::nullopt);
                self->windowHistory_->clearRecent();
            }
        }));
    thumbnailPreferences_ = latestOf<GalleryConfiguration, GalleryStyle>(
        configs, styles,
        [](const GalleryConfiguration& c, const GalleryStyle& s) {
            // Thumbnails are prepared ahead only when three conditions hold together: they are
            // switched on, their retention is "prepared" and the layout is the gallery.
            return c.thumbnails && c.retention() == GalleryConfiguration::Retention::prepared &&
                   s.layout == GalleryStyle::Layout::gallery;
        },
        std::function<void(const bool&)>([self](const bool& prepare) {
            if (!self) return;
            if (prepare) {
                // Preparation is posted to the main executor instead of running inside the change
                // notification, while the purge below happens at once.
                mainExecutor().post([self] {
                    if (self) self->prepareThumbnails();
                });
            } else {
                self->thumbnails_->purge();
            }
        }));
}

void Switcher::observeNotifications() {
    if (!workspace_) return;
    // The connections are kept so that applicationWillTerminate() can cut them.
    observers_.push_back(connect(workspace_, &Workspace::notified, this, &Switcher::workspaceNotified));
    observers_.push_back(connect(workspace_, &Workspace::distributedNotified, this, &Switcher::distributedNotified));
    observers_.push_back(connect(&env_.platform.screens, &Screens::screensChanged, this,
                                 &Switcher::applicationDidChangeScreenParameters));
}

void Switcher::workspaceNotified(const WorkspaceNotification& notification) {
    const QString& name = notification.name;
    if (name == QLatin1String(WorkspaceNotification::didActivateApplication))
        activated(notification.application);
    else if (name == QLatin1String(WorkspaceNotification::didTerminateApplication))
        terminated(notification.application);
    else if (name == QLatin1String(WorkspaceNotification::activeSpaceDidChange))
        spaceChanged();
    else if (SwitcherSession::workspaceEvents().contains(name))
        sessionChanged(name);
}

void Switcher::distributedNotified(const QString& name) {
    // The distributed channel can carry other names as well; only locking and unlocking concern
    // the session.
    if (name == SwitcherSession::locked() || name == SwitcherSession::unlocked()) sessionChanged(name);
}

// The application in front at launch was activated before the observers existed, so it is entered
// in the history by hand.
void Switcher::seedHistory() {
    auto front = workspace_ ? workspace_->frontmostApplication() : nullptr;
    if (!front) return;
    const qint32 pid = front->processIdentifier();
    // The own process is left out, since the history is meant for the applications one can switch
    // back to.
    if (pid > 0 && pid != workspace_->processIdentifier()) history_.activated(pid);
}

// Only a revealed panel with the gallery editor open is prepared again and revealed for the new
// screens.
void Switcher::applicationDidChangeScreenParameters() {
    if (!galleryEditor_ || !panel_ || !panel_->isRevealed()) return;
    panel_->prepare(*this, false);
    panel_->reveal();
}

bool Switcher::applicationShouldHandleReopen(bool) {
    // Without access the behavior page is shown whatever page was open last.
    showSettings(access_->trusted() ? navigation_->page() : SettingsPage::behavior);
    return false;
}

void Switcher::suspendLauncher() { launcher_->suspend(); }

void Switcher::applicationWillTerminate() {
    // A copy that handed over never started anything, so it has nothing to end.
    if (!launched_ || terminated_) return;
    // Marks the shutdown as begun, so a second call returns at once and nothing is stopped twice.
    terminated_ = true;
    suspendLauncher();
    lid_->stop();
    releaseSwitcher(false);
    automations_->suspend();
    // From here on no workspace or screen notification reaches the switcher.
    for (auto& c : observers_) disconnect(c);
    observers_.clear();
    access_->stopPolling();
}

void Switcher::applicationDidBecomeActive() {
    login_->refresh();
    // Access can be granted or withdrawn while another application is in front, so the remembered
    // state is compared with the present one and refreshed only when they differ.
    if (access_->trusted() != isTrustedNow()) access_->refreshAccess();
}

}  // namespace ovinta
