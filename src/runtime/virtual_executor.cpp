/*
 * Runs posted jobs and timers on the thread that built the executor, against a clock that moves
 * only when told to. One mutex guards the job queue, the timers, the count of external work and
 * the deadlines other threads block on; a single condition variable signals changes to them.
 * runUntilIdle() drains jobs and due timers, and advanceTo() alternates clock steps with such
 * drains. Jobs run with the mutex released, so they may post, schedule or cancel.
 */
#include "runtime/virtual_executor.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace ovinta {

VirtualExecutor::VirtualExecutor(Instant start) : clock_(start), mainThread_(std::this_thread::get_id()) {}

// Runs before the members go, so destructors in the task frames can still post or cancel here.
VirtualExecutor::~VirtualExecutor() { destroyTasks(); }

void VirtualExecutor::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_all();
}

MainExecutor::TimerId VirtualExecutor::schedule(Instant deadline, Duration, Job job) {
    std::lock_guard lock(mutex_);
    TimerId id = nextId_++;
    // The id in the key keeps timers with equal deadlines in the order they were scheduled.
    timers_.emplace(std::pair{deadline, id}, std::move(job));
    deadlines_.emplace(id, deadline);
    return id;
}

void VirtualExecutor::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    // timers_ is keyed by deadline first, so the id alone needs this look-up. An id that has run
    // or been cancelled is ignored.
    auto it = deadlines_.find(id);
    if (it == deadlines_.end()) return;
    timers_.erase(std::pair{it->second, id});
    deadlines_.erase(it);
}

bool VirtualExecutor::isMainThread() const { return std::this_thread::get_id() == mainThread_; }

void VirtualExecutor::beginExternalWork() {
    std::lock_guard lock(mutex_);
    ++external_;
}

void VirtualExecutor::endExternalWork() {
    {
        std::lock_guard lock(mutex_);
        // Work must post its result before this call; otherwise runUntilIdle() could see an empty
        // queue and return early.
        --external_;
    }
    wake_.notify_all();
}

void VirtualExecutor::blockUntil(Instant deadline) {
    if (isMainThread()) {
        std::fputs("ovinta: blockUntil on the main thread would never return\n", stderr);
        std::abort();
    }
    std::unique_lock lock(mutex_);
    auto entry = waiting_.insert(deadline);
    // One more thread now waits for time, which may be what runUntilIdle() is waiting to see.
    wake_.notify_all();
    wake_.wait(lock, [&] { return clock_.now() >= deadline; });
    waiting_.erase(entry);
}

bool VirtualExecutor::waitUntil(Instant deadline, const std::stop_token& stop) {
    if (isMainThread()) {
        std::fputs("ovinta: waitUntil on the main thread would never return\n", stderr);
        std::abort();
    }
    // Made before the lock: it runs at once, taking the lock, when stop was already requested.
    std::stop_callback wakeOnStop(stop, [this] {
        // Taking the mutex keeps the notification from falling between the waiter's check and its
        // sleep.
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    });
    std::unique_lock lock(mutex_);
    auto entry = waiting_.insert(deadline);
    wake_.notify_all();
    wake_.wait(lock, [&] { return clock_.now() >= deadline || stop.stop_requested(); });
    waiting_.erase(entry);
    wake_.notify_all();
    return !stop.stop_requested();
}

// Needs mutex_ held. With the clock at 10 and waits for 10 and 15, it counts 1, so two external
// jobs still hold runUntilIdle().
int VirtualExecutor::waitingForTime() const {
    // A thread whose deadline has passed is running again, even if it has not woken yet.
    return static_cast<int>(std::distance(waiting_.upper_bound(clock_.now()), waiting_.end()));
}

void VirtualExecutor::runUntilIdle() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Wait for threads that will still post back, unless all of them wait for time.
            wake_.wait(lock, [&] { return !queue_.empty() || external_ <= waitingForTime(); });
            if (queue_.empty()) {
                lock.unlock();
                // One timer at a time, so jobs it posts run before the next due timer.
                if (runOneTimerDue()) continue;
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
    }
}

bool VirtualExecutor::runOneTimerDue() {
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (timers_.empty() || timers_.begin()->first.first > clock_.now()) return false;
        auto it = timers_.begin();
        deadlines_.erase(it->first.second);
        job = std::move(it->second);
        timers_.erase(it);
    }
    job();
    return true;
}

// From 0 to 7, with timers at 5 and 8 and a thread waiting for 6, the clock stops at 5, 6 and 7;
// the timer at 8 stays pending.
void VirtualExecutor::advanceTo(Instant target) {
    runUntilIdle();
    while (true) {
        Instant next;
        {
            std::lock_guard lock(mutex_);
            // The next timer, or the next deadline a blocked thread waits for: such a thread
            // wakes at its own deadline, as on the real clock, and may block again before the
            // target.
            std::optional<Instant> due;
            if (!timers_.empty()) due = timers_.begin()->first.first;
            if (auto w = waiting_.upper_bound(clock_.now()); w != waiting_.end() && (!due || *w < *due)) due = *w;
            if (!due || *due > target) break;
            next = std::max(*due, clock_.now());
            clock_.set(next);
        }
        wake_.notify_all();
        runUntilIdle();
    }
    {
        std::lock_guard lock(mutex_);
        if (target > clock_.now()) clock_.set(target);
    }
    wake_.notify_all();
    runUntilIdle();
}

void VirtualExecutor::advance(Duration by) { advanceTo(clock_.now() + by); }

bool VirtualExecutor::advanceToNextTimer() {
    Instant next;
    {
        std::lock_guard lock(mutex_);
        if (timers_.empty()) return false;
        next = timers_.begin()->first.first;
    }
    // Jobs already queued run first, and an earlier timer they schedule still runs on the way.
    advanceTo(next);
    return true;
}

std::size_t VirtualExecutor::pendingTimers() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

}  // namespace ovinta
