#pragma once
// The main executor of tests: nothing runs until the test says so, and time moves only through
// advance(). Work posted from other threads is queued and runs, in order, on the next
// runUntilIdle().
#include "runtime/clock.h"
#include "runtime/main_executor.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <thread>
#include <utility>

namespace ovinta {

class VirtualExecutor final : public MainExecutor {
public:
    explicit VirtualExecutor(Instant start = Instant(std::chrono::hours(1)));
    // Destroys the tasks still suspended here; the jobs and timers left are dropped unrun.
    ~VirtualExecutor() override;

    void post(Job job) override;
    TimerId schedule(Instant deadline, Duration tolerance, Job job) override;
    void cancel(TimerId id) override;
    const ContinuousClock& clock() const override { return clock_; }
    bool isMainThread() const override;
    void beginExternalWork() override;
    void endExternalWork() override;
    void blockUntil(Instant deadline) override;
    bool waitUntil(Instant deadline, const std::stop_token& stop) override;

    // Runs posted jobs until none is left and no external work is still under way (external work
    // that waits for virtual time does not count). Timers due now run too.
    void runUntilIdle();
    // Moves time forward by `by`, running each timer at its own deadline, in deadline order, and
    // waking each thread blocked on the clock at its own.
    void advance(Duration by);
    void advanceTo(Instant t);
    // Jumps to the next timer's deadline and runs what is due; false when no timer is pending.
    bool advanceToNextTimer();

    std::size_t pendingTimers() const;
    VirtualClock& virtualClock() { return clock_; }

private:
    bool runOneTimerDue();
    int waitingForTime() const;

    VirtualClock clock_;
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::map<std::pair<Instant, TimerId>, Job> timers_;
    std::map<TimerId, Instant> deadlines_;
    TimerId nextId_ = 1;
    int external_ = 0;
    std::multiset<Instant> waiting_;
};

}  // namespace ovinta
