#pragma once
// The main actor's executor. In the program it is the Qt event loop; in tests a virtual executor
// that a test advances explicitly. Jobs posted from any thread run in order on the main thread;
// timed jobs run at a deadline of the continuous clock.
#include "runtime/clock.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <unordered_set>

namespace ovinta {

namespace detail {
struct RootPromise;
}

class MainExecutor {
public:
    using Job = std::function<void()>;
    using TimerId = std::uint64_t;

    virtual ~MainExecutor() = default;

    // Safe from any thread; jobs run in the order they were posted.
    virtual void post(Job job) = 0;
    // Main thread only. Runs `job` at `deadline`, or up to `tolerance` later.
    virtual TimerId schedule(Instant deadline, Duration tolerance, Job job) = 0;
    // Main thread only. Cancelling a timer that already ran, or 0, does nothing.
    virtual void cancel(TimerId id) = 0;

    virtual const ContinuousClock& clock() const = 0;
    virtual bool isMainThread() const = 0;

    // Work running elsewhere whose result will be posted back (serial executors). The virtual
    // executor waits for it in runUntilIdle() so tests need no real-time waits.
    virtual void beginExternalWork() {}
    virtual void endExternalWork() {}

    // Off the main thread only: blocks the calling thread until the continuous clock reaches
    // `deadline`. On the virtual executor this waits for a test to advance time.
    virtual void blockUntil(Instant deadline) = 0;
    // The same, but returns false as soon as `stop` is requested (true at the deadline).
    virtual bool waitUntil(Instant deadline, const std::stop_token& stop);

    Instant now() const { return clock().now(); }

protected:
    // Each executor's destructor calls this first, while posting and timers still work: it
    // destroys the tasks still suspended here (task.h) and every frame they hold, without resuming
    // them, so nothing they own is left behind.
    void destroyTasks();

private:
    friend struct detail::RootPromise;
    // The outermost frames of the tasks started here and not finished. Main thread only.
    std::unordered_set<detail::RootPromise*> tasks_;
};

// The process-wide main executor and wall clock. main() installs the Qt ones; tests install the
// virtual ones through RuntimeScope.
MainExecutor& mainExecutor();
const WallClock& wallClock();

class RuntimeScope {
public:
    RuntimeScope(MainExecutor& executor, const WallClock& wall);
    ~RuntimeScope();
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;

private:
    MainExecutor* previousExecutor_;
    const WallClock* previousWall_;
};

}  // namespace ovinta
