#include "runtime/pool_jobs.h"

#include <QThreadPool>

#include <latch>

namespace ovinta {

void runOnPool(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    std::latch done(std::ptrdiff_t(jobs.size()));
    for (const auto& job : jobs)
        QThreadPool::globalInstance()->start([&job, &done] {
            job();
            done.count_down();
        });
    done.wait();
}

}  // namespace ovinta
