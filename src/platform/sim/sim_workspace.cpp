#include "platform/sim/sim_workspace.h"

#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_mac_core.h"
#include "runtime/main_executor.h"

#include <QDir>
#include <QFileInfo>

namespace ovinta {

namespace {

// One process of the simulated Mac. It holds the state weakly: once the desktop is gone it reads
// as terminated and does nothing.
class SimRunningApplication final : public RunningApplication {
public:
    SimRunningApplication(std::weak_ptr<SimMac::Core> core, std::int32_t pid) : core_(std::move(core)), pid_(pid) {}

    std::int32_t processIdentifier() const override { return pid_; }
    std::optional<QString> bundleIdentifier() const override {
        return read<std::optional<QString>>([](const SimMac::App& a) {
            return a.bundleIdentifier.isEmpty() ? std::nullopt : std::optional(a.bundleIdentifier);
        });
    }
    std::optional<QString> localizedName() const override {
        return read<std::optional<QString>>(
            [](const SimMac::App& a) { return a.name.isEmpty() ? std::nullopt : std::optional(a.name); });
    }
    QImage icon() const override {
        return read<QImage>([](const SimMac::App& a) { return a.icon; });
    }
    QString iconName() const override {
        return read<QString>([](const SimMac::App& a) { return a.iconName; });
    }
    std::optional<QString> bundlePath() const override {
        return read<std::optional<QString>>([](const SimMac::App& a) {
            return a.bundlePath.isEmpty() ? std::nullopt : std::optional(a.bundlePath);
        });
    }
    ActivationPolicy activationPolicy() const override {
        return read<ActivationPolicy>([](const SimMac::App& a) { return a.policy; }, ActivationPolicy::prohibited);
    }
    bool isTerminated() const override {
        auto core = core_.lock();
        if (!core) return true;
        std::lock_guard lock(core->mutex);
        return !core->isRunning(pid_);
    }
    bool isActive() const override {
        auto core = core_.lock();
        if (!core) return false;
        std::lock_guard lock(core->mutex);
        return core->front == pid_ && core->isRunning(pid_);
    }
    bool isHidden() const override {
        return read<bool>([](const SimMac::App& a) { return a.hidden; }, false);
    }
    bool activate(unsigned options) override {
        auto core = core_.lock();
        return core && core->activate(pid_, options);
    }
    bool hide() override {
        auto core = core_.lock();
        return core && core->hide(pid_);
    }
    bool unhide() override {
        auto core = core_.lock();
        return core && core->unhide(pid_);
    }
    bool terminate() override {
        auto core = core_.lock();
        return core && core->terminate(pid_, false);
    }
    bool forceTerminate() override {
        auto core = core_.lock();
        return core && core->terminate(pid_, true);
    }

private:
    template <typename T, typename F>
    T read(F f, T fallback = T()) const {
        auto core = core_.lock();
        if (!core) return fallback;
        std::lock_guard lock(core->mutex);
        auto a = core->app(pid_);
        return a ? f(*a) : fallback;
    }

    std::weak_ptr<SimMac::Core> core_;
    std::int32_t pid_;
};

QString cleanPath(const QString& path) {
    QString p = QDir::cleanPath(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

}  // namespace

SimWorkspace::SimWorkspace(SimMac& mac) : mac_(mac) {}

RunningApplicationPtr SimWorkspace::handle(std::int32_t pid) const {
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    if (!core->app(pid)) return nullptr;
    auto& h = core->handles[pid];
    if (!h) h = std::make_shared<SimRunningApplication>(core, pid);
    return h;
}

std::vector<RunningApplicationPtr> SimWorkspace::runningApplications() const {
    std::vector<std::int32_t> pids;
    {
        auto core = mac_.core();
        std::lock_guard lock(core->mutex);
        for (auto& a : core->apps)
            if (a.running) pids.push_back(a.pid);
    }
    std::vector<RunningApplicationPtr> result;
    for (auto pid : pids)
        if (auto h = handle(pid)) result.push_back(h);
    return result;
}

RunningApplicationPtr SimWorkspace::frontmostApplication() const {
    auto pid = mac_.frontPid();
    return pid ? application(pid) : nullptr;
}

RunningApplicationPtr SimWorkspace::application(std::int32_t pid) const {
    {
        auto core = mac_.core();
        std::lock_guard lock(core->mutex);
        if (!core->isRunning(pid)) return nullptr;
    }
    return handle(pid);
}

bool SimWorkspace::open(const QUrl& url) {
    auto core = mac_.core();
    std::int32_t target = 0;
    {
        std::lock_guard lock(core->mutex);
        if (core->openFails || !url.isValid()) return false;
        auto byBundle = [&](auto pred) -> const SimMac::App* {
            for (auto& a : core->apps)
                if (a.running && pred(a)) return &a;
            for (auto& a : core->apps)
                if (pred(a)) return &a;
            return nullptr;
        };
        if (url.isLocalFile()) {
            QString path = cleanPath(url.toLocalFile());
            if (auto a = byBundle([&](const SimMac::App& a) { return !a.bundlePath.isEmpty() && cleanPath(a.bundlePath) == path; })) {
                core->opened.push_back(url);
                target = a->running ? a->pid : -1;
                if (target == -1) {
                    QString id = a->bundleIdentifier;
                    core->mutex.unlock();
                    target = mac_.launch(id);
                    core->mutex.lock();
                }
            } else if (path.endsWith(QLatin1String(".app")) || !QFileInfo::exists(path)) {
                return false;
            } else {
                core->opened.push_back(url);
                if (auto f = byBundle([](const SimMac::App& a) { return a.bundleIdentifier == QLatin1String("com.apple.finder"); }))
                    target = f->pid;
            }
        } else {
            core->opened.push_back(url);
            if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
                static const QStringList browsers = {QStringLiteral("com.apple.Safari"), QStringLiteral("com.google.Chrome"),
                                                     QStringLiteral("com.brave.Browser"), QStringLiteral("com.microsoft.edgemac"),
                                                     QStringLiteral("org.mozilla.firefox")};
                for (auto& id : browsers)
                    if (!target)
                        if (auto b = byBundle([&](const SimMac::App& a) { return a.running && a.bundleIdentifier == id; }))
                            target = b->pid;
            }
        }
    }
    if (target > 0) core->activate(target, 0);
    return true;
}

void SimWorkspace::openApplication(const QUrl& bundleURL, const WorkspaceOpenConfiguration& configuration,
                                   OpenCompletion completion) {
    auto core = mac_.core();
    QString path = cleanPath(bundleURL.toLocalFile());
    QString bundleIdentifier;
    bool fails = false;
    {
        std::lock_guard lock(core->mutex);
        fails = core->openFails;
        // By path, else by the bundle's folder name (the program's own bundle lives in the build).
        for (int pass = 0; pass < 2 && bundleIdentifier.isEmpty(); ++pass)
            for (auto& a : core->apps) {
                if (a.bundlePath.isEmpty() || a.bundleIdentifier.isEmpty()) continue;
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
        pid = mac_.launch(bundleIdentifier);
        if (pid && configuration.activates) core->activate(pid, 0);
    }
    QPointer<SimWorkspace> self = this;
    mainExecutor().post([self, pid, completion = std::move(completion)] {
        if (!completion) return;
        auto app = self && pid ? self->application(pid) : nullptr;
        if (app)
            completion(app, std::nullopt);
        else
            completion(nullptr, QStringLiteral("Programmet kunne ikke åpnes."));
    });
}

std::int32_t SimWorkspace::processIdentifier() const { return mac_.ownPid(); }
QStringList SimWorkspace::arguments() const { return mac_.arguments(); }
std::optional<WorkspaceLaunchEvent> SimWorkspace::launchEvent() const { return mac_.launchEvent(); }

void SimWorkspace::beep() {
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    ++core->beeps;
}

void SimWorkspace::deliver(const QString& name, std::int32_t pid) {
    emit notified(WorkspaceNotification{name, pid ? handle(pid) : nullptr});
}

}  // namespace ovinta
