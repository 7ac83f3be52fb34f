#include "runtime/main_executor.h"

#include <cstdlib>
#include <cstdio>

namespace ovinta {

namespace {
MainExecutor* installedExecutor = nullptr;
const WallClock* installedWall = nullptr;
}  // namespace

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
