/*
 * Runs a queue of jobs on the thread that calls run(), guarded by one mutex that is released while
 * a job runs or its captures are destroyed. post() and stop() wake the waiting thread, and
 * stopping is final because nothing clears the flag.
 */
#include "platform/event_run_loop.h"

namespace ovinta {

namespace {
// run() saves and restores this, so after a job has run a second loop inside the first, current()
// names the outer one again.
thread_local EventRunLoop* runningLoop = nullptr;
}

EventRunLoop::EventRunLoop(QString name) : name_(std::move(name)) {}

EventRunLoop::~EventRunLoop() = default;

bool EventRunLoop::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopped_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return true;
        }
    }
    // Dropped outside the lock: a job's captures may do work when they are destroyed.
    job = nullptr;
    return false;
}

void EventRunLoop::run() {
    EventRunLoop* outer = runningLoop;
    runningLoop = this;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopped_ || !jobs_.empty(); });
        if (stopped_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // Destroys the captures before the mutex is taken again; a destructor that calls post()
        // would otherwise deadlock.
        job = nullptr;
        lock.lock();
    }
    std::deque<Job> dropped;
    dropped.swap(jobs_);
    lock.unlock();
    dropped.clear();
    runningLoop = outer;
}

void EventRunLoop::stop() {
    // Declared outside the locked block, so the jobs are destroyed after the mutex is released.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        dropped.swap(jobs_);
        wake_.notify_all();
    }
}

bool EventRunLoop::isStopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

EventRunLoop* EventRunLoop::current() { return runningLoop; }

}  // namespace ovinta
