#include "runtime/pool_jobs.h"

#include <QThread>
#include <QThreadPool>

#include <latch>

namespace ovinta {

void runOnPool(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    // On one of the pool's own threads they run here: waiting for the pool there could be
    // waiting for itself.
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        for (const auto& job : jobs) job();
        return;
    }
    std::latch done(std::ptrdiff_t(jobs.size()));
    for (const auto& job : jobs)
        QThreadPool::globalInstance()->start([&job, &done] {
            job();
            done.count_down();
        });
    done.wait();
}

}  // namespace ovinta
