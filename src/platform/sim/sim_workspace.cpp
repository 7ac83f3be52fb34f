/*
 * Presents the shared desktop state as a workspace: lookups by pid give out RunningApplication
 * handles, and requests to open or reveal something are recorded and turned into launches and
 * activations. The handles live in the desktop's state, so workspaces on the same desktop share
 * them. The state is read and written under the desktop's mutex, which is released before calling
 * launch(), activate() or handle(). Desktop notices arrive through the listener interface and
 * leave as signals.
 */
#include "platform/sim/sim_workspace.h"

#include "platform/host/file_type_icons.h"
#include "runtime/main_executor.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace ovinta {

namespace {

// One process of the simulated Mac. It holds the state weakly: once the desktop is gone it reads
// as terminated and does nothing.
class SimRunningApplication final : public RunningApplication {
public:
    // Keeps only the pid, so each getter reads the process's current state rather than a copy from
    // when the handle was made.
    SimRunningApplication(std::weak_ptr<SimDesktop> desktop, std::int32_t pid) : desktop_(std::move(desktop)), pid_(pid) {}

    std::int32_t processIdentifier() const override { return pid_; }
    // An empty identifier in the state is reported as nullopt; the name and the bundle path follow
    // the same rule.
    std::optional<QString> bundleIdentifier() const override {
        return read<std::optional<QString>>([](const SimDesktop::App& a) {
            return a.bundleIdentifier.isEmpty() ? std::nullopt : std::optional(a.bundleIdentifier);
        });
    }
    std::optional<QString> localizedName() const override {
        return read<std::optional<QString>>(
            [](const SimDesktop::App& a) { return a.name.isEmpty() ? std::nullopt : std::optional(a.name); });
    }
    QImage icon() const override {
        return read<QImage>([](const SimDesktop::App& a) { return a.icon; });
    }
    QString iconName() const override {
        return read<QString>([](const SimDesktop::App& a) { return a.iconName; });
    }
    std::optional<QString> bundlePath() const override {
        return read<std::optional<QString>>([](const SimDesktop::App& a) {
            return a.bundlePath.isEmpty() ? std::nullopt : std::optional(a.bundlePath);
        });
    }
    ActivationPolicy activationPolicy() const override {
        // A process that can't be found counts as prohibited, so callers don't take it for an
        // ordinary application.
        return read<ActivationPolicy>([](const SimDesktop::App& a) { return a.policy; }, ActivationPolicy::prohibited);
    }
    // A handle may outlive its process, so this asks whether the pid is still running, not just
    // whether the application is known.
    bool isTerminated() const override {
        auto desktop = desktop_.lock();
        if (!desktop) return true;
        std::lock_guard lock(desktop->mutex);
        return !desktop->state.isRunning(pid_);
    }
    bool isActive() const override {
        auto desktop = desktop_.lock();
        if (!desktop) return false;
        std::lock_guard lock(desktop->mutex);
        // Being recorded as front is not enough: an ended process is never active.
        return desktop->state.front == pid_ && desktop->state.isRunning(pid_);
    }
    bool isHidden() const override {
        return read<bool>([](const SimDesktop::App& a) { return a.hidden; }, false);
    }
    // Forwards without taking the mutex here. The locked pointer keeps the desktop alive for the
    // length of the call; the other actions below work the same way.
    bool activate(unsigned options) override {
        auto desktop = desktop_.lock();
        return desktop && desktop->activate(pid_, options);
    }
    bool hide() override {
        auto desktop = desktop_.lock();
        return desktop && desktop->hide(pid_);
    }
    bool unhide() override {
        auto desktop = desktop_.lock();
        return desktop && desktop->unhide(pid_);
    }
    bool terminate() override {
        auto desktop = desktop_.lock();
        return desktop && desktop->terminate(pid_, false);
    }
    bool forceTerminate() override {
        auto desktop = desktop_.lock();
        return desktop && desktop->terminate(pid_, true);
    }

private:
    // Runs `f` under the mutex and returns its result by value, so nothing refers to the state
    // once the lock is gone. The fallback serves both a vanished desktop and an unknown pid. `f`
    // must not call back into anything that locks the desktop.
    template <typename T, typename F>
    T read(F f, T fallback = T()) const {
        auto desktop = desktop_.lock();
        if (!desktop) return fallback;
        std::lock_guard lock(desktop->mutex);
        auto a = desktop->state.app(pid_);
        return a ? f(*a) : fallback;
    }

    std::weak_ptr<SimDesktop> desktop_;
    std::int32_t pid_;
};

// Makes paths comparable: "/Applications/Safari.app/" and "/Applications/Safari.app" become equal.
// The size test keeps the root "/" from becoming empty.
QString cleanPath(const QString& path) {
    QString p = QDir::cleanPath(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

}  // namespace

// The desktop holds a reference to this listener, so the destructor has to take it off again.
SimWorkspace::SimWorkspace(SimDesktop& desktop) : desktop_(desktop) { desktop_.addListener(*this); }
SimWorkspace::~SimWorkspace() { desktop_.removeListener(*this); }

RunningApplicationPtr SimWorkspace::handle(std::int32_t pid) const {
    std::lock_guard lock(desktop_.mutex);
    auto& state = desktop_.state;
    // Tested before the map is indexed, since operator[] would leave an empty entry for an unknown
    // pid.
    if (!state.app(pid)) return nullptr;
    auto& h = state.handles[pid];
    // Made on first request and then reused, so two lookups of one pid give the same pointer.
    if (!h) h = std::make_shared<SimRunningApplication>(desktop_.weak_from_this(), pid);
    return h;
}

std::vector<RunningApplicationPtr> SimWorkspace::runningApplications() const {
    // The pids are collected first because handle() takes the mutex itself.
    std::vector<std::int32_t> pids;
    {
        std::lock_guard lock(desktop_.mutex);
        for (auto& a : desktop_.state.apps)
            if (a.running) pids.push_back(a.pid);
    }
    std::vector<RunningApplicationPtr> result;
    for (auto pid : pids)
        if (auto h = handle(pid)) result.push_back(h);
    return result;
}

RunningApplicationPtr SimWorkspace::frontmostApplication() const {
    auto pid = desktop_.frontPid();
    // A front pid of 0 means that no application is in front.
    return pid ? application(pid) : nullptr;
}

// Unlike handle(), this gives null for a process that has ended.
RunningApplicationPtr SimWorkspace::application(std::int32_t pid) const {
    {
        std::lock_guard lock(desktop_.mutex);
        if (!desktop_.state.isRunning(pid)) return nullptr;
    }
    return handle(pid);
}

// Returns whether the URL was accepted, not whether an application came to the front: a web
// address with no browser running is recorded and still gives true.
bool SimWorkspace::open(const QUrl& url) {
    auto& state = desktop_.state;
    std::int32_t target = 0;
    {
        std::unique_lock lock(desktop_.mutex);
        if (state.openFails || !url.isValid()) return false;
        // Prefers a running match, and takes one that isn't running only when there is no other.
        // The pointer refers into the state.
        auto byBundle = [&](auto pred) -> const SimDesktop::App* {
            for (auto& a : state.apps)
                if (a.running && pred(a)) return &a;
            for (auto& a : state.apps)
                if (pred(a)) return &a;
            return nullptr;
        };
        if (url.isLocalFile()) {
            QString path = cleanPath(url.toLocalFile());
            if (auto a = byBundle([&](const SimDesktop::App& a) { return !a.bundlePath.isEmpty() && cleanPath(a.bundlePath) == path; })) {
                state.opened.push_back(url);
                // -1 marks a known application that still has to be launched.
                target = a->running ? a->pid : -1;
                if (target == -1) {
                    // Copied before unlocking, as the state may change while launch() runs and `a`
                    // must not be used after that.
                    QString id = a->bundleIdentifier;
                    lock.unlock();
                    target = desktop_.launch(id);
                    lock.lock();
                }
            } else if (path.endsWith(QLatin1String(".app")) || !QFileInfo::exists(path)) {
                // A missing file, or an application bundle the desktop doesn't know, is refused
                // and not recorded.
                return false;
            } else {
                state.opened.push_back(url);
                // An ordinary file has no application chosen by its type; Finder stands for
                // whatever opens it.
                if (auto f = byBundle([](const SimDesktop::App& a) { return a.bundleIdentifier == QLatin1String("com.apple.finder"); }))
                    target = f->pid;
            }
        } else {
            state.opened.push_back(url);
            if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
                static const QStringList browsers = {QStringLiteral("com.apple.Safari"), QStringLiteral("com.google.Chrome"),
                                                     QStringLiteral("com.brave.Browser"), QStringLiteral("com.microsoft.edgemac"),
                                                     QStringLiteral("org.mozilla.firefox")};
                // The list's order decides: with Chrome and Firefox both running, Chrome gets the
                // address. None is launched for it.
                for (auto& id : browsers)
                    if (!target)
                        if (auto b = byBundle([&](const SimDesktop::App& a) { return a.running && a.bundleIdentifier == id; }))
                            target = b->pid;
            }
        }
    }
    // 0 means nothing to activate, which includes a launch that gave no pid.
    if (target > 0) desktop_.activate(target, 0);
    return true;
}

// Launches at once but reports later through the main executor, so the completion never runs
// inside this call.
void SimWorkspace::openApplication(const QUrl& bundleURL, const WorkspaceOpenConfiguration& configuration,
                                   OpenCompletion completion) {
    QString path = cleanPath(bundleURL.toLocalFile());
    QString bundleIdentifier;
    bool fails = false;
    {
        std::lock_guard lock(desktop_.mutex);
        fails = desktop_.state.openFails;
        // By path, else by the bundle's folder name (the program's own bundle lives in the build).
        for (int pass = 0; pass < 2 && bundleIdentifier.isEmpty(); ++pass)
            for (auto& a : desktop_.state.apps) {
                // Without an identifier there is nothing to pass to launch(), and an empty one
                // would also read as "not found" to the loops.
                if (a.bundlePath.isEmpty() || a.bundleIdentifier.isEmpty()) continue;
                // The second pass compares just the last path component, so "/build/Demo.app"
                // finds an application placed at "/Applications/Demo.app". Running it second lets
                // an exact path win.
                bool match = pass == 0 ? cleanPath(a.bundlePath) == path
                                       : QFileInfo(a.bundlePath).fileName() == QFileInfo(path).fileName();
                if (match) {
                    bundleIdentifier = a.bundleIdentifier;
                    break;
                }
            }
    }
    std::int32_t pid = 0;
    if (!fails && !bundleIdentifier.isEmpty()) {
        pid = desktop_.launch(bundleIdentifier);
        if (pid && configuration.activates) desktop_.activate(pid, 0);
    }
    // The workspace may be destroyed before the posted task runs; the completion then gets the
    // error.
    QPointer<SimWorkspace> self = this;
    mainExecutor().post([self, pid, completion = std::move(completion)] {
        if (!completion) return;
        // Looked up again here, so a process that ended in the meantime is reported as a failure.
        auto app = self && pid ? self->application(pid) : nullptr;
        if (app)
            completion(app, std::nullopt);
        else
            completion(nullptr, QStringLiteral("Programmet kunne ikke åpnes."));
    });
}

QImage SimWorkspace::iconForFile(const QString& path) const {
    // Both sides are cleaned before comparing. An application with a null icon doesn't end the
    // search, so its path can still get the host's icon.
    const QString wanted = cleanPath(path);
    {
        std::lock_guard lock(desktop_.mutex);
        // The Mac's own path finds an application laid out under the disk's folder too (the
        // settings' examples name Finder and Safari where they stand on a Mac).
        for (const auto& a : desktop_.state.apps)
            for (const QString& at : {a.bundlePath, a.scenarioPath})
                if (!at.isEmpty() && cleanPath(at) == wanted && !a.icon.isNull()) return a.icon;
    }
    return FileTypeIcons::icon(wanted);
}

// Records the URLs even when Finder isn't running; in that case nothing is activated, and Finder
// is not launched.
void SimWorkspace::activateFileViewerSelecting(const std::vector<QUrl>& urls) {
    std::int32_t finder = 0;
    {
        std::lock_guard lock(desktop_.mutex);
        auto& state = desktop_.state;
        state.revealed.insert(state.revealed.end(), urls.begin(), urls.end());
        for (auto& a : state.apps)
            if (a.bundleIdentifier == QLatin1String("com.apple.finder") && state.isRunning(a.pid)) finder = a.pid;
    }
    if (finder) desktop_.activate(finder, 0);
}

std::int32_t SimWorkspace::processIdentifier() const { return desktop_.ownPid(); }
QStringList SimWorkspace::arguments() const { return desktop_.arguments(); }
std::optional<WorkspaceLaunchEvent> SimWorkspace::launchEvent() const { return desktop_.launchEvent(); }

void SimWorkspace::beep() {
    std::lock_guard lock(desktop_.mutex);
    // Counted instead of sounded.
    ++desktop_.state.beeps;
}

void SimWorkspace::workspaceNotice(const QString& name, std::int32_t pid) {
    // Uses handle() rather than application(), so a notice about a process that has just ended
    // still carries it. A pid of 0 gives a notice without an application.
    emit notified(WorkspaceNotification{name, pid ? handle(pid) : nullptr});
}

void SimWorkspace::distributedNotice(const QString& name) { emit distributedNotified(name); }

}  // namespace ovinta
