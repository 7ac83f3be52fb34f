#include "runtime/main_executor.h"

#include "runtime/task.h"

#include <cstdlib>
#include <cstdio>

namespace ovinta {

namespace {
MainExecutor* installedExecutor = nullptr;
const WallClock* installedWall = nullptr;
}  // namespace

// Executors that cannot be woken early answer only at the deadline.
bool MainExecutor::waitUntil(Instant deadline, const std::stop_token& stop) {
    if (stop.stop_requested()) return false;
    blockUntil(deadline);
    return !stop.stop_requested();
}

MainExecutor& mainExecutor() {
    if (!installedExecutor) {
        std::fputs("ovinta: no main executor installed\n", stderr);
        std::abort();
    }
    return *installedExecutor;
}

const WallClock& wallClock() {
    if (!installedWall) {
        std::fputs("ovinta: no wall clock installed\n", stderr);
        std::abort();
    }
    return *installedWall;
}

void MainExecutor::destroyTasks() {
    // Frames destroyed here may spawn tasks of their own; those go the same way.
    while (!tasks_.empty()) {
        const auto tasks = std::exchange(tasks_, {});
        // All are abandoned before any is destroyed: a destructor that runs in one frame may
        // cancel another task, whose cancel hook points into a frame that is gone already.
        for (auto* task : tasks) task->state->abandon();
        for (auto* task : tasks) {
            task->executor = nullptr;
            std::coroutine_handle<detail::RootPromise>::from_promise(*task).destroy();
        }
    }
}

RuntimeScope::RuntimeScope(MainExecutor& executor, const WallClock& wall)
    : previousExecutor_(installedExecutor), previousWall_(installedWall) {
    installedExecutor = &executor;
    installedWall = &wall;
}

RuntimeScope::~RuntimeScope() {
    installedExecutor = previousExecutor_;
    installedWall = previousWall_;
}

}  // namespace ovinta
