/*
 * Creates the coordinator's objects in an order set by which of them refer to which, and joins
 * their change signals into stateChanged, which observe() passes on. Between sessions it keeps the
 * tap's bindings, the window history and the prepared thumbnails in step with the preferences and
 * trust. A non-empty apps_ marks an open session. Releasing the switcher first ends that session
 * through hide() and only then stops the tap.
 */
#include "app/switcher.h"

#include "app/ovinta_brand.h"
#include "automation/action_runner.h"
#include "automation/automation_store.h"
#include "editor/gallery_editor.h"
#include "launcher/app_launcher.h"
#include "lid/lid_controller.h"
#include "model/style_book.h"
#include "music/music_controller.h"
#include "music/system_music_access.h"
#include "panel/gallery_interaction.h"
#include "model/strip_mode.h"
#include "panel/switcher_panel.h"
#include "platform/accessibility.h"
#include "platform/bundle.h"
#include "platform/screens.h"
#include "platform/user_defaults.h"
#include "platform/window_server.h"
#include "platform/workspace.h"
#include "runtime/checked_cast.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/quit_menu.h"
#include "windows/window_catalog.h"
#include "windows/window_history.h"
#include "windows/window_thumbnails.h"

#include <algorithm>
#include <cmath>

namespace ovinta {
namespace {

// The panel before the panel views arrive: never prepared, never shown.
class AbsentPanel final : public SwitcherPanel {
public:
    void prepare(PanelHost&, bool, std::function<bool()>) override {}
    void reveal() override {}
    // False tells hide() that nothing is fading, so it clears the catalog in place instead of
    // replacing it.
    bool dismiss(bool) override { return false; }
    void cancelTransition() override {}
    std::vector<QRectF> clickAreas(int) const override { return {}; }
    bool isPrepared() const override { return false; }
    bool isRevealed() const override { return false; }
    bool drawsWindowEntries(const GalleryStyle&) const override { return false; }
};

QString bundleIdentifier(const Bundle& bundle) {
    if (auto id = bundle.identifier()) return *id;
    return QStringLiteral("no.ovinta.Ovinta");
}

// Window tiles per row of the Galleri strip for an available width.
int galleryCapacity(double width, const GalleryStyle& style) {
    // Example: icon 64, no stored inset and gap 16 give a tile of 16 + max(76, 174) = 190. For a
    // width of 920, (920 + 16) / 190 is 4.9, so four tiles fit. The extra gap is added to the
    // width because the last tile needs none after it. The result stays within one to five.
    const double pad = style.storedIconInset() ? 2 * *style.storedIconInset() : 12;
    const double gap = style.gap();
    const double tile = gap + std::max(style.iconSize() + pad, 174.0);
    const double count = std::trunc((width + gap) / tile);
    return std::clamp(checkedCast<int>(count, 1), 1, 5);
}

}  // namespace

// `environment` is moved into env_, the first declared field, so the later initialisers and the
// whole body must read env_ and not the parameter.
Switcher::Switcher(SwitcherEnvironment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      report_([&workspace = env_.platform.workspace] { return workspace.arguments(); },
              [&bundle = env_.platform.bundle] { return bundle.bundlePath(); }, env_.platform.wall),
      shortcutLog_(env_.platform.log, bundleIdentifier(env_.platform.bundle), QStringLiteral("Switcher")),
      reporting_(ReportLog::reportingIn(env_.platform.workspace.arguments())) {
    // 1. The owned objects, in order.
    updates_ = std::make_unique<AppUpdates>(&env_.platform.updates, &env_.platform.bundle);
    looks_ = std::make_unique<StyleBook>(env_.platform.defaults);
    // The library's thumbnail store and music controller come first and outlive it.
    thumbnails_ = std::make_unique<WindowThumbnails>(WindowServices::of(env_.platform));
    musicAccess_ = std::make_unique<SystemMusicAccess>(SystemMusicAccess::Services::of(env_.platform));
    music_ = std::make_unique<MusicController>(env_.platform.defaults, musicAccess_.get());
    library_ = std::make_unique<GalleryLibrary>(GalleryLibrary::Environment::of(env_.platform), *thumbnails_, *music_);
    AutomationEnvironment automation = AutomationEnvironment::of(env_.platform);
    // Only the chosen branch of the conditional runs, so the automation environment is moved from
    // once.
    automations_ = env_.makeAutomations ? env_.makeAutomations(std::move(automation))
                                        : std::make_unique<AutomationStore>(std::move(automation));
    lid_ = env_.makeLid ? env_.makeLid(env_.platform)
                        : std::make_unique<LidController>(LidController::Environment::of(env_.platform));
    login_ = std::make_unique<LoginItem>(&env_.platform.loginItems);
    launcher_ = env_.makeLauncher ? env_.makeLauncher(env_.platform)
                                  : std::make_unique<AppLauncher>(&env_.platform.defaults, AppLauncher::Services::of(env_.platform));
    catalog_ = std::make_shared<WindowCatalog>(WindowServices::of(env_.platform), &env_.platform.defaults);
    // 2.–4. Settings state; the stored last page counts only while trusted. A page change titles
    // the settings window, made on first use.
    navigation_ = std::make_unique<SettingsNavigation>(
        env_.platform.defaults, isTrustedNow(), [this](const QString& title) { settingsWindow().setTitle(title); });
    connect(navigation_.get(), &SettingsNavigation::changed, this, &Switcher::stateChanged);
    interaction_ = std::make_unique<GalleryInteraction>();
    // 8. The tap first: the stored preferences and the switcher's state (5.–7.) follow it.
    tap_ = std::make_unique<ShortcutTap>(env_.platform.events, env_.platform.defaults);
    // 5.–7.
    preferences_ = std::make_unique<SwitcherPreferences>(
        env_.platform.defaults,
        SwitcherPreferences::Followers{*tap_, *launcher_, *automations_, [this] { return access_->running(); }},
        *this);
    // The running() callback given to the preferences above reads access_ through `this`, so it
    // must not be called before this assignment.
    access_ = std::make_unique<SwitcherAccess>(
        env_.platform.defaults,
        SwitcherAccess::Parts{&env_.platform.accessibility, *tap_, *launcher_, *automations_, *preferences_, session_,
                              shortcutLog_},
        *this);
    connect(preferences_.get(), &SwitcherPreferences::changed, this, &Switcher::stateChanged);
    connect(access_.get(), &SwitcherAccess::changed, this, &Switcher::stateChanged);
    // 9.–10. The workspace, the histories, the quit menu.
    workspace_ = &env_.platform.workspace;
    // The system's window server supplies the first history, before any activation has been
    // recorded here.
    history_ = AppHistory::initial(env_.platform.windowServer);
    windowHistory_ = std::make_unique<WindowHistory>(&env_.platform.accessibility);
    quitMenu_ = std::make_unique<QuitMenu>();
}

// The members are still whole while this body runs, so polling, pending tasks and connections are
// ended here, before the fields are destroyed in reverse order of declaration.
Switcher::~Switcher() {
    access_->stopPolling();
    presentation_.cancel();
    systemSwitcherCheck_.cancel();
    for (auto& t : settingsReports_) t.cancel();
    for (auto& c : observers_) disconnect(c);
    // The tap's callbacks must not outlive the objects they reach.
    if (tap_) {
        // access_ and preferences_ are declared after the tap and so are destroyed before it.
        // Clearing the callbacks keeps a late key event from reaching them in between.
        tap_->onAction = nullptr;
        tap_->onDisabled = nullptr;
    }
}

// A page change can be that first use, since the navigation's title callback calls this. A
// supplied maker must return a window, as its result is dereferenced directly.
SettingsWindow& Switcher::settingsWindow() {
    if (!settingsWindow_)
        settingsWindow_ = env_.makeSettingsWindow ? env_.makeSettingsWindow(settingsContext())
                                                  : std::make_unique<SettingsWindow>();
    return *settingsWindow_;
}

namespace {
// Keeps the runner alive while it lists.
Task<std::variant<QStringList, StepError>> listShortcuts(std::shared_ptr<ActionRunner> runner) {
    // The shared pointer is a parameter, so it is kept in the coroutine's own frame. The runner
    // therefore lasts until the listing completes, even if the settings context that started it is
    // gone.
    auto listing = runner->shortcutNames();
    co_return co_await std::move(listing);
}
}  // namespace

// The context refers to the coordinator's own objects instead of copies. Callbacks that come back
// to the coordinator hold a QPointer and do nothing once it is destroyed.
SettingsContext Switcher::settingsContext() {
    SettingsContext context{*navigation_, *preferences_, *access_, *looks_, *library_, *music_, *automations_,
                           *launcher_, *lid_, *login_, *updates_, env_.platform.defaults, reporting_,
                           [application = env_.application] {
                               if (application) application->activate();
                           },
                           [application = env_.application] {
                               if (application) application->terminate();
                           },
                           [self = QPointer<Switcher>(this)](SettingsPage page) {
                               if (self) self->showSettings(page);
                           }};
    context.brand = {OvintaBrand::version().value_or(QString()), OvintaBrand::signature(), OvintaBrand::ember(),
                     OvintaBrand::motion()};
    context.bundle = &env_.platform.bundle;
    context.showNow = [self = QPointer<Switcher>(this)] {
        if (self) self->showNow();
    };
    context.editGallery = [self = QPointer<Switcher>(this)](bool focus, std::optional<GalleryArrangement::Block> select) {
        if (!self) return;
        self->editGallery(GalleryEditor::Source::settings, focus);
        // The call above need not leave an editor open, so the pointer is tested before the block
        // is selected.
        if (self->galleryEditor_ && select) self->galleryEditor_->setSelection(*select);
    };
    context.displayOptions = &env_.platform.displayOptions;
    context.media = env_.platform.media;
    context.openURL = [workspace = &env_.platform.workspace](const QUrl& url) { workspace->open(url); };
    context.chooser = &env_.platform.chooser;
    context.screens = &env_.platform.screens;
    context.applicationURL = env_.platform.applicationURL;
    context.audioTaps = env_.platform.audioTaps;
    // One runner is made for each context and shared by all its listings.
    context.shortcutNames = [runner = std::make_shared<ActionRunner>(env_.platform.workspace, env_.platform.processes)] {
        return listShortcuts(runner);
    };
    context.recordingShortcut = [self = QPointer<Switcher>(this)](bool recording) {
        if (self) self->recordingShortcut(recording);
    };
    context.toggleLauncher = [self = QPointer<Switcher>(this)] {
        if (self) self->toggleLauncher();
    };
    context.workspace = &env_.platform.workspace;
    return context;
}

// A missing maker and a maker that returns null both end with the AbsentPanel, so callers always
// get a usable reference.
SwitcherPanel& Switcher::panel() {
    if (!panel_) {
        if (env_.makePanel) panel_ = env_.makePanel();
        if (!panel_) panel_ = std::make_unique<AbsentPanel>();
    }
    return *panel_;
}

bool Switcher::isTrustedNow() const { return env_.platform.accessibility.isProcessTrusted(false); }

bool Switcher::hasArgument(const char* argument) const {
    return workspace_ && workspace_->arguments().contains(QString::fromUtf8(argument));
}

Instant Switcher::now() const { return mainExecutor().now(); }

// In a window session whose list is still empty, the applications are counted until entries
// arrive.
int Switcher::choiceCount() const {
    if (selectsWindows_ && !catalog_->entries().empty()) return int(catalog_->entries().size());
    return int(apps_.size());
}

// --- Published state ---

GalleryStyle Switcher::style() const { return looks_->current(); }

QString Switcher::confirmationLabel() const { return preferences_->shortcuts().confirmationLabel(); }

BoardEditor* Switcher::galleryEditor() { return galleryEditor_.get(); }

// The connection ends with the returned Subscription or with the coordinator, whichever goes
// first; disconnecting a handle that is already dead does nothing.
Subscription Switcher::observe(std::function<void()> changed) {
    auto connection = connect(this, &Switcher::stateChanged, this, [changed] { changed(); });
    return Subscription([connection] { QObject::disconnect(connection); });
}

ReportSink Switcher::reportSink() {
    QPointer<Switcher> self(this);
    return [self](const QString& line) {
        if (self) self->log([line] { return line; });
    };
}

// The time is converted at once, but the line is written from a later turn of the main executor,
// so the file access does not lengthen the update being measured.
void Switcher::recordPlaybackUpdate(Duration elapsed) {
    const qint64 ms = reportMs(elapsed);
    QPointer<Switcher> self(this);
    mainExecutor().post([self, ms] {
        if (self) self->log([ms] { return QStringLiteral("music viewStateMs=%1").arg(ms); });
    });
}

// --- Rule shortcuts ---

bool Switcher::updateBindings() {
    // During an interruption the tap is left as it is. The answer is true only when there are no
    // rule shortcuts that could be missing.
    if (session_.interrupted()) return ruleShortcuts_.empty();
    const bool takeover = launcher_->enabled() && launcher_->replaceSpotlight();
    const bool global = std::any_of(ruleShortcuts_.begin(), ruleShortcuts_.end(), [](const RuleShortcut& s) {
        return s.binding.scope == KeyBinding::Scope::global;
    });
    bool answer;
    // Global rules and the Command-Space takeover need trust. Without it the tap's bindings are
    // emptied altogether, including rules of other scopes; a set with neither is handed over even
    // when untrusted.
    if ((takeover || global) && !access_->trusted()) {
        tap_->setBindings({}, false);
        answer = false;
    } else {
        answer = tap_->setBindings(ruleShortcuts_, takeover);
    }
    // The tap gives one answer for rules and takeover together. If only rules were bound, that
    // answer may be true while the launcher must still be told that Spotlight is not replaced.
    launcher_->setSpotlightActive(takeover ? answer : false);
    if (takeover)
        log([this] { return QStringLiteral("spotlight active=") + reportBool(launcher_->spotlightActive()); });
    return answer;
}

// --- Window history and background thumbnails ---

bool Switcher::historyFollowsWindows() const {
    // Both are needed: a style that switches windows, and an order that uses their recent history.
    // Otherwise switcherStarted() does not begin following windows.
    return looks_->current().switchesWindows() &&
           library_->config().windowOrder() == GalleryConfiguration::WindowOrder::recentWindows;
}

// Only a regular application other than this one is followed. Anything else in front, or nothing,
// ends the following, so the program's own windows do not enter the history.
void Switcher::followFrontWindow() {
    auto front = workspace_ ? workspace_->frontmostApplication() : nullptr;
    if (front && front->activationPolicy() == ActivationPolicy::regular &&
        front->processIdentifier() != workspace_->processIdentifier())
        windowHistory_->follow(front->processIdentifier());
    else
        windowHistory_->follow(std::nullopt);
}

void Switcher::switcherStarted() {
    if (historyFollowsWindows()) followFrontWindow();
    prepareThumbnails();
}

void Switcher::prepareThumbnails() {
    const GalleryStyle& style = looks_->current();
    const GalleryConfiguration& config = library_->config();
    // Preparation is work for idle times: it is skipped while the switcher is off, while a board
    // is being edited and while a session is open.
    if (!access_->running() || galleryEditor_ || !apps_.empty()) return;
    if (style.layout != GalleryStyle::Layout::gallery) return;
    if (config.retention() != GalleryConfiguration::Retention::prepared || !config.thumbnails) return;
    // Without permission to read the screen there is nothing to prepare, and the work stops before
    // any window is looked up.
    if (!library_->screenAllowed()) return;
    auto screen = env_.platform.screens.mainScreen();
    if (!screen) return;
    // A 1440-point screen gives (1440 - 30) * 0.94 = 1325.4; an inset of 20 then leaves 1325.4 -
    // 40 - 30 = 1255.4 for the tiles. On a 1920-point screen the 1460 limit applies before the
    // insets are taken off.
    const double width = std::min((screen->visibleFrame.width() - 30) * 0.94, 1460.0) - 2 * style.inset() - 30;
    const int capacity = galleryCapacity(width, style);
    auto front = workspace_ ? workspace_->frontmostApplication() : nullptr;
    std::vector<qint32> pids;
    // Uses the same candidate list and order as the switcher, taken from the application in front
    // now, because origin_ belongs to a session and none is open.
    for (const auto& app : candidates(front ? std::optional<qint32>(front->processIdentifier()) : std::nullopt))
        pids.push_back(app->processIdentifier());
    WindowSnapshot::Ordering ordering{config.windowOrder(), windowHistory_->recent()};
    thumbnails_->prepare(std::move(pids), capacity, galleryStripMode(env_.platform.defaults), std::move(ordering),
                                   reportSink());
}

// Filters first and orders afterwards: the history gets only the process numbers that passed the
// filter, and its order decides the result. Without a workspace the list is empty.
std::vector<RunningApplicationPtr> Switcher::candidates(std::optional<qint32> front) const {
    if (!workspace_) return {};
    const qint32 own = workspace_->processIdentifier();
    std::vector<RunningApplicationPtr> kept;
    std::vector<qint32> pids;
    for (auto& app : workspace_->runningApplications()) {
        if (app->activationPolicy() != ActivationPolicy::regular || app->isTerminated()) continue;
        if (app->processIdentifier() == own) continue;
        kept.push_back(app);
        pids.push_back(app->processIdentifier());
    }
    std::vector<RunningApplicationPtr> result;
    // The history returns numbers, so each is matched back to its application; a number without a
    // match is left out.
    for (qint32 pid : history_.snapshot(front.value_or(origin_), pids)) {
        auto it = std::find_if(kept.begin(), kept.end(),
                               [pid](const RunningApplicationPtr& a) { return a->processIdentifier() == pid; });
        if (it != kept.end()) result.push_back(*it);
    }
    return result;
}

// --- Releasing and ending a session ---

void Switcher::releaseSwitcher(bool keepRules) {
    // Read before the flag is cleared. A release nested inside tap_->stop() then finds the
    // switcher already off and writes no second "stop" line.
    const bool wasRunning = access_->running();
    access_->setRunning(false);
    windowHistory_->follow(std::nullopt);
    windowHistory_->clearRecent();
    // Ends the session without a fade before the thumbnails are purged and the tap is stopped, so
    // neither happens under an open panel.
    hide(false);
    thumbnails_->purge();
    // stop() may report a key-only tap it could not make; that failure handler releases again,
    // inside this call. Nothing below depends on state that the nested release changes.
    if (keepRules)
        tap_->stop();
    else
        tap_->shutDown();
    if (wasRunning) log([this] { return QStringLiteral("stop enabled=") + reportBool(tap_->isSwitching()); });
}

// Can be called when no session is open: each step either tests for something to end or resets a
// value that is already empty.
void Switcher::hide(bool animated) {
    quitRequested_.reset();
    if (quitAlert_) {
        quitAlert_.reset();
        // The tap is told only if a confirmation was open, and before endSession() below.
        tap_->setConfirmingQuit(false);
    }
    systemSwitcherCheck_.cancel();
    systemSwitcherCheck_ = {};
    if (presentation_.valid()) {
        log([] { return QStringLiteral("switch cancelled presentation"); });
        // A presentation still pending means the panel was not yet due; cancelling it keeps the
        // panel from appearing after the session has ended.
        presentation_.cancel();
        presentation_ = {};
    }
    pendingChoice_.reset();
    releasedAt_.reset();
    // Tasks such as showAfterDelay are started with a generation number. Raising it here means a
    // number handed out earlier no longer equals the current one.
    ++generation_;
    galleryEditor_.reset();
    // Uses panel_ and not panel(), so ending a session does not create a panel just to dismiss it.
    const bool fading = panel_ ? panel_->dismiss(animated) : false;
    // From here sessionOpen() is false, and prepareThumbnails() is no longer held back by the
    // session.
    apps_.clear();
    selectsWindows_ = false;
    if (catalog_->discovering() || !catalog_->entries().empty()) {
        // Logged before clear(), while the session's image count can still be read.
        log([this] { return QStringLiteral("gallery closed thumbnails=%1").arg(qint64(catalog_->images().size())); });
        // `fading` tells the catalog that a panel still draws from it.
        catalog_->clear(fading);
        // The fading panel keeps showing the old list; the next session starts clean.
        if (fading) catalog_ = std::make_shared<WindowCatalog>(WindowServices::of(env_.platform), &env_.platform.defaults);
    }
    // Runs last and on every call, so the tap leaves its session state even when no panel was ever
    // shown.
    tap_->endSession();
}

}  // namespace ovinta
