#pragma once
// The virtual main executor and clocks, installed for the lifetime of the fixture.
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <gtest/gtest.h>

namespace ovinta::test {

struct VirtualRuntime {
    VirtualRuntime()
        : wall(executor.virtualClock(), QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC)),
          scope(executor, wall) {}
    VirtualExecutor executor;
    VirtualWallClock wall;
    RuntimeScope scope;

    Instant now() const { return executor.now(); }
    void runUntilIdle() { executor.runUntilIdle(); }
    void advance(Duration d) { executor.advance(d); }
};

// Base for tests that run on virtual time.
class RuntimeTest : public ::testing::Test {
protected:
    VirtualRuntime runtime;
};

}  // namespace ovinta::test
