/*
 * Runs update checks as timed state changes on the main executor, with no real work behind them. A
 * controller must be started before checkForUpdates() does anything; a check then sets a timer
 * whose callback ends in finishCheck(). SimUpdater hands each new controller a copy of its current
 * settings.
 */
#include "platform/sim/sim_updater.h"

namespace ovinta {

SimUpdaterController::SimUpdaterController(QString feed, std::optional<QString> startFailure, Duration checkDuration)
    : feed_(std::move(feed)), startFailure_(std::move(startFailure)), checkDuration_(checkDuration) {}

SimUpdaterController::~SimUpdaterController() {
    // A non-zero timer_ means a check is still pending.
    if (timer_) mainExecutor().cancel(timer_);
}

std::optional<QString> SimUpdaterController::startUpdater() {
    // The failure is tested first, so such a controller never becomes started. A repeated
    // successful start emits nothing.
    if (startFailure_) return startFailure_;
    if (started_) return std::nullopt;
    started_ = true;
    emit canCheckForUpdatesChanged();
    return std::nullopt;
}

void SimUpdaterController::setAutomaticallyChecksForUpdates(bool on) {
    checks_ = on;
    emit automaticallyChecksForUpdatesChanged();
}

void SimUpdaterController::setAutomaticallyDownloadsUpdates(bool on) {
    downloads_ = on;
    emit automaticallyDownloadsUpdatesChanged();
}

void SimUpdaterController::checkForUpdates() {
    // Ignores calls before the start or during a check, so one timer id is enough.
    if (!canCheckForUpdates()) return;
    ++checks_made_;
    checking_ = true;
    emit canCheckForUpdatesChanged();
    QPointer<SimUpdaterController> self(this);
    auto& executor = mainExecutor();
    timer_ = executor.schedule(executor.now() + checkDuration_, Duration::zero(), [self] {
        if (self) self->finishCheck();
    });
}

void SimUpdaterController::finishCheck() {
    // Cleared so that the destructor does not cancel a timer that has already fired.
    timer_ = 0;
    checking_ = false;
    lastCheck_ = wallClock().now();
    emit lastUpdateCheckDateChanged();
    emit canCheckForUpdatesChanged();
}

std::unique_ptr<UpdaterController> SimUpdater::makeController(const QString& feedURL) {
    ++made_;
    auto controller = std::make_unique<SimUpdaterController>(feedURL, startFailure_, checkDuration_);
    // A QPointer, so it becomes null when the caller destroys the controller.
    last_ = controller.get();
    return controller;
}

}  // namespace ovinta
