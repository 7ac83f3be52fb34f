#include "runtime/serial_executor.h"

#include <QThreadPool>

namespace ovinta {

namespace {
// A pool of its own: an actor blocked on a hung application must not starve Qt's global pool.
QThreadPool& actorPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(64);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}
}  // namespace

struct SerialExecutor::Queue : std::enable_shared_from_this<Queue> {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    bool draining = false;

    void drain() {
        while (true) {
            std::function<void()> job;
            {
                std::lock_guard lock(mutex);
                if (jobs.empty()) {
                    draining = false;
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

SerialExecutor::SerialExecutor(QString name) : name_(std::move(name)), queue_(std::make_shared<Queue>()) {}

// Jobs already queued still run: the queue outlives the executor while it drains.
SerialExecutor::~SerialExecutor() = default;

void SerialExecutor::enqueue(std::function<void()> job) {
    bool start = false;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
        if (!queue_->draining) {
            queue_->draining = true;
            start = true;
        }
    }
    if (start) actorPool().start([q = queue_] { q->drain(); });
}

}  // namespace ovinta
