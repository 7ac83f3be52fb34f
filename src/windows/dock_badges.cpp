/*
 * Runs a polling task that reads badges on a serial executor and publishes them when they differ
 * from the last ones. Starting, or changing the mode while running, cancels the current task and
 * spawns a new one, so one loop at a time is left to publish. The task is a coroutine that can be
 * resumed after its owner is gone, so it holds a guarded pointer and tests it after suspending.
 */
#include "windows/dock_badges.h"

#include "platform/user_defaults.h"
#include "windows/dock_badge_reader.h"

namespace ovinta {

DockBadges::DockBadges(Accessibility* accessibility, Workspace* workspace, UserDefaults* defaults,
                       std::vector<RunningApplicationPtr> apps, bool preview, QObject* parent)
    : QObject(parent),
      ax_(accessibility),
      workspace_(workspace),
      defaults_(defaults),
      apps_(std::move(apps)),
      preview_(preview),
      mode_(defaults ? storedBadgeMode(*defaults) : BadgeMode::dock),
      reader_(std::make_shared<SerialExecutor>(QStringLiteral("DockBadges"))) {
    if (defaults_)
        connect(defaults_, &UserDefaults::changed, this, [this](const QString& key) {
            if (key != QLatin1String(badgeModeKey)) return;
            BadgeMode next = storedBadgeMode(*defaults_);
            if (next == mode_) return;
            mode_ = next;
            // What `badges()` returns depends on the mode, so views are told at once: switching to
            // off blanks the tiles without waiting for the task.
            emit badgesChanged();
            if (running_) restart();
        });
}

DockBadges::~DockBadges() { task_.cancel(); }

AppBadges DockBadges::badges() const { return mode_ == BadgeMode::off ? AppBadges{} : badges_; }

void DockBadges::start() {
    if (running_) return;
    running_ = true;
    restart();
}

// The last badges stay stored and are shown again until a new reading replaces them.
void DockBadges::stop() {
    running_ = false;
    task_.cancel();
    task_ = {};
}

void DockBadges::restart() {
    task_.cancel();
    task_ = spawn(run(QPointer<DockBadges>(this), mode_));
}

void DockBadges::setBadges(AppBadges badges) {
    // A poll that finds the same badges emits nothing, which spares the views a redraw each
    // second.
    if (badges == badges_) return;
    badges_ = std::move(badges);
    emit badgesChanged();
}

Task<void> DockBadges::run(QPointer<DockBadges> owner, BadgeMode mode) {
    if (!owner) co_return;
    if (mode == BadgeMode::off) {
        // Clears the stored badges too, so old ones do not return when the mode is switched back
        // on.
        owner->setBadges({});
        co_return;
    }
    if (owner->preview_) {
        AppBadges one;
        // Index 2 is the third tile.
        one.insert_or_assign(2, mode == BadgeMode::dot ? AppBadge::dot() : AppBadge::label(QStringLiteral("1")));
        owner->setBadges(std::move(one));
        co_return;
    }
    std::vector<std::optional<QString>> paths;
    for (auto& app : owner->apps_) paths.push_back(app ? app->bundlePath() : std::nullopt);
    auto* task = co_await currentTask();
    Accessibility* ax = owner->ax_;
    Workspace* workspace = owner->workspace_;
    // Sharing ownership keeps the executor alive during an awaited read even if the owner is
    // destroyed meanwhile.
    std::shared_ptr<SerialExecutor> reader = owner->reader_;
    while (!task->isCancelled()) {
        if (!owner) co_return;
        BadgeMode current = owner->defaults_ ? storedBadgeMode(*owner->defaults_) : mode;
        AppBadges result;
        if (ax && workspace) {
            // The paths and mode are captured by value because the read runs on the executor, away
            // from the owner's thread.
            auto call = callOnActor(*reader, [ax, workspace, paths, current](const CancelFlag& cancelled) {
                return DockBadgeReader::read(*ax, *workspace, paths, current, cancelled);
            });
            result = co_await call;
        }
        // The owner may have stopped or gone during the read; a result from a cancelled task must
        // not overwrite newer badges.
        if (task->isCancelled() || !owner) co_return;
        owner->setBadges(std::move(result));
        if (!co_await sleepFor(interval)) co_return;
    }
}

}  // namespace ovinta
