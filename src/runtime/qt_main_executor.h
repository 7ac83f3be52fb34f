/*
 * Posted jobs go through Qt's event queue, timed ones through a map of single-shot timers, where a
 * timer that fires before the clock reaches its deadline is armed again.
 */
#pragma once
// The main executor on the Qt event loop of the thread that creates it.
#include "runtime/main_executor.h"

#include <QObject>

#include <map>
#include <memory>

class QTimer;

namespace ovinta {

class QtMainExecutor final : public QObject, public MainExecutor {
    Q_OBJECT
public:
    explicit QtMainExecutor(const ContinuousClock& clock);
    ~QtMainExecutor() override;

    void post(Job job) override;
    TimerId schedule(Instant deadline, Duration tolerance, Job job) override;
    void cancel(TimerId id) override;
    const ContinuousClock& clock() const override { return clock_; }
    bool isMainThread() const override;
    void blockUntil(Instant deadline) override;
    bool waitUntil(Instant deadline, const std::stop_token& stop) override;

private:
    void arm(TimerId id, Instant deadline);

    struct Pending {
        Instant deadline;
        Job job;
        std::unique_ptr<QTimer> timer;
    };
    // Held by reference: the clock must outlive the executor.
    const ContinuousClock& clock_;
    // An entry is removed before its job runs, so a job that cancels its own id does nothing.
    std::map<TimerId, Pending> timers_;
    TimerId nextId_ = 1;
};

}  // namespace ovinta
