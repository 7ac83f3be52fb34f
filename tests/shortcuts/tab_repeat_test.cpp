/*
 * Checks how a repeat pace is derived from stored settings and the system's values, and when a
 * schedule built from it fires. The pace cases call `TabRepeat::make` with a defaults store and a
 * simulated event system. The schedule tests run on a virtual clock: a task is started, allowed to
 * reach its first wait, and then time is moved by exact amounts while each tick records its offset
 * from the start.
 */
#include "shortcuts/tab_repeat.h"

#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_event_system.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

using test::RuntimeTest;

struct PaceCase {
    const char* name;
    DefaultsDictionary stored;
    // The same settings can give different results for Tab and for the arrows: with the mode "Av",
    // Tab does not repeat while the arrows follow the system.
    bool forArrows;
    // None means that holding the key must not repeat at all.
    std::optional<TabRepeat> expected;
};

// The system's pace in these cases: 0.4 s, then 0.05 s.
const TabRepeat systemPace{400ms, 0.05};
TabRepeat custom(Duration delay, double interval) { return {delay, interval}; }
// Neither NaN nor infinity may reach the range limits; the cases expect both to count as if
// nothing were stored.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

class TabRepeatPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(TabRepeatPace, FollowsTheSettings) {
    const auto& c = GetParam();
    MemoryDefaults defaults(c.stored);
    SimEventSystem system;
    // Has to agree with `systemPace`, which the cases use as the expected value.
    system.setKeyRepeat(0.4, 0.05);
    auto pace = TabRepeat::make(defaults, c.forArrows, system);
    // Stops here on a mismatch, since the lines below dereference both values once `pace` is set.
    ASSERT_EQ(pace.has_value(), c.expected.has_value());
    if (pace) {
        EXPECT_EQ(pace->delay, c.expected->delay);
        // The interval is one divided by the steps per second, so it needs a tolerance; the delay
        // is compared exactly.
        EXPECT_NEAR(pace->interval, c.expected->interval, 1e-9);
    }
}

// Leaving one of these keys out of a case tests its fallback, which for a custom pace is 500 ms
// and 12 steps per second.
const QString mode = QStringLiteral("navigation.tabRepeat");
const QString arrows = QStringLiteral("navigation.repeatArrows");
const QString delayMs = QStringLiteral("navigation.tabDelayMS");
const QString steps = QStringLiteral("navigation.tabStepsPerSecond");

// Custom values are held to 150–1500 ms and 1–30 steps per second. A delay of 100 becomes 150 ms;
// 60 steps become 30, an interval of 1/30 s; 20 steps are in range and give 0.05 s. Finite
// extremes such as 1e308 are limited too, while text and non-finite numbers fall back to the
// defaults. Switching the arrows off takes a real boolean: the text "false" leaves them repeating.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabRepeatPace,
    ::testing::Values(
        PaceCase{"NothingStoredFollowsTheSystem", {}, false, systemPace},
        PaceCase{"UnknownModeFollowsTheSystem", {{mode, "Rask"}}, false, systemPace},
        PaceCase{"CustomDefaults", {{mode, "Egendefinert"}}, false, custom(500ms, 1.0 / 12)},
        PaceCase{"DelayBelowTheRange", {{mode, "Egendefinert"}, {delayMs, 100}}, false, custom(150ms, 1.0 / 12)},
        PaceCase{"DelayAboveTheRange", {{mode, "Egendefinert"}, {delayMs, 5000}}, false, custom(1500ms, 1.0 / 12)},
        PaceCase{"DelayAsAFraction", {{mode, "Egendefinert"}, {delayMs, 250.5}}, false,
                 custom(fromMilliseconds(250.5), 1.0 / 12)},
        PaceCase{"StepsAboveThirty", {{mode, "Egendefinert"}, {steps, 60}}, false, custom(500ms, 1.0 / 30)},
        PaceCase{"StepsBelowOne", {{mode, "Egendefinert"}, {steps, 0.5}}, false, custom(500ms, 1.0)},
        PaceCase{"DelayStoredAsText", {{mode, "Egendefinert"}, {delayMs, "800"}}, false, custom(500ms, 1.0 / 12)},
        PaceCase{"NonFiniteDelayCountsAsAbsent", {{mode, "Egendefinert"}, {delayMs, nan}}, false,
                 custom(500ms, 1.0 / 12)},
        PaceCase{"InfiniteDelayCountsAsAbsent", {{mode, "Egendefinert"}, {delayMs, inf}}, false,
                 custom(500ms, 1.0 / 12)},
        PaceCase{"NonFiniteStepsCountAsAbsent", {{mode, "Egendefinert"}, {steps, nan}}, false,
                 custom(500ms, 1.0 / 12)},
        PaceCase{"InfiniteStepsCountAsAbsent", {{mode, "Egendefinert"}, {steps, -inf}}, false,
                 custom(500ms, 1.0 / 12)},
        PaceCase{"HugeStepsAreHeldToThirty", {{mode, "Egendefinert"}, {steps, 1e308}}, false, custom(500ms, 1.0 / 30)},
        PaceCase{"HugeNegativeStepsAreHeldToOne", {{mode, "Egendefinert"}, {steps, -1e308}}, false,
                 custom(500ms, 1.0)},
        PaceCase{"StepsJustInRange", {{mode, "Egendefinert"}, {steps, 1.0}}, false, custom(500ms, 1.0)},
        PaceCase{"StepsJustAboveOne", {{mode, "Egendefinert"}, {steps, 1.5}}, false, custom(500ms, 1.0 / 1.5)},
        PaceCase{"HugeDelayIsHeldToTheLongest", {{mode, "Egendefinert"}, {delayMs, 1e308}}, false,
                 custom(1500ms, 1.0 / 12)},
        PaceCase{"HugeNegativeDelayIsHeldToTheShortest", {{mode, "Egendefinert"}, {delayMs, -1e308}}, false,
                 custom(150ms, 1.0 / 12)},
        PaceCase{"OffGivesNoRepeatForTab", {{mode, "Av"}}, false, std::nullopt},
        PaceCase{"OffLetsArrowsFollowTheSystem", {{mode, "Av"}}, true, systemPace},
        PaceCase{"ArrowsFollowACustomPace", {{mode, "Egendefinert"}, {steps, 20}}, true, custom(500ms, 0.05)},
        PaceCase{"ArrowsCanBeSwitchedOff", {{arrows, false}}, true, std::nullopt},
        PaceCase{"ArrowsSwitchedOffByTextStillRepeat", {{arrows, "false"}}, true, systemPace}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabRepeatSystemPace, OutOfRangeSystemValuesGiveNoRepeat) {
    MemoryDefaults defaults;
    SimEventSystem system;
    // An interval of zero would leave no time between steps, so there must be no repeat.
    system.setKeyRepeat(0.4, 0);
    EXPECT_FALSE(TabRepeat::make(defaults, false, system));
    // System values out of range are refused, not limited as custom ones are: 60 s does not become
    // 1.5 s.
    system.setKeyRepeat(60, 0.05);
    EXPECT_FALSE(TabRepeat::make(defaults, true, system));
    // A delay of zero is accepted as long as the interval is valid.
    system.setKeyRepeat(0, 0.05);
    EXPECT_TRUE(TabRepeat::make(defaults, false, system));
}

class TabRepeatSchedule : public RuntimeTest {
protected:
    // The ticks capture `this`, so tasks are cancelled and the runtime drained here, while the
    // vectors they write to still exist. This also covers a test that leaves early on a failed
    // assertion.
    ~TabRepeatSchedule() override {
        for (auto& t : tasks) t.cancel();
        runtime.runUntilIdle();
    }
    std::vector<TaskHandle<void>> tasks;
    std::vector<Duration> ticks;
    Instant start;
    // The limit keeps a schedule that never pauses from running on forever.
    TaskHandle<void> run(TabRepeat pace, int limit = 1000) {
        start = runtime.now();
        tasks.push_back({});
        return tasks.back() = pace.schedule(start, [this, limit] {
            ticks.push_back(runtime.now() - start);
            // The tick just recorded is counted. With a limit of 2 the first tick gives 1 < 2 and
            // goes on, and the second gives 2 < 2 and ends the schedule.
            return int(ticks.size()) < limit;
        });
    }
};

TEST_F(TabRepeatSchedule, StepsAtTheDelayThenEveryInterval) {
    auto task = run({150ms, 0.1});
    // Lets the new task reach its first wait before the clock moves.
    runtime.runUntilIdle();
    runtime.advance(149ms);
    EXPECT_TRUE(ticks.empty());
    runtime.advance(1ms);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], 150ms);
    // Moves the time from 150 to 350 ms, which takes in the steps at 250 and 350.
    runtime.advance(200ms);
    EXPECT_EQ(ticks, (std::vector<Duration>{150ms, 250ms, 350ms}));
    task.cancel();
    runtime.advance(1s);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(TabRepeatSchedule, ThirtyStepsPerSecondAreThirtyThreeMillisecondsApart) {
    auto task = run({500ms, 1.0 / 30});
    runtime.runUntilIdle();
    // The second step is due at about 533.33 ms, just inside the 534 ms that pass.
    runtime.advance(500ms + 34ms);
    ASSERT_EQ(ticks.size(), 2u);
    // The tolerance of 0.01 ms would catch an interval rounded to whole milliseconds, as 33 is
    // 0.33 away.
    EXPECT_NEAR(milliseconds(ticks[1] - ticks[0]), 33.33, 0.01);
    task.cancel();
}

TEST_F(TabRepeatSchedule, AStalledMainThreadGetsOneStepAndThenThePaceResumes) {
    auto task = run({100ms, 0.05});
    runtime.runUntilIdle();
    runtime.advance(100ms);
    ASSERT_EQ(ticks.size(), 1u);
    // The main thread does nothing for 500 ms: ten steps were due.
    runtime.executor.virtualClock().set(runtime.now() + 500ms);
    // Steps were due at 150, 200 and so on up to 600 ms. One late step stands in for all ten, so
    // the selection does not race ahead after a stall.
    runtime.runUntilIdle();
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks.back(), 600ms);
    // The next step is counted from the late one: 600 + 50 gives 650 ms, so nothing may happen at
    // 649.
    runtime.advance(49ms);
    EXPECT_EQ(ticks.size(), 2u);
    runtime.advance(1ms);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks.back(), 650ms);
    task.cancel();
}

TEST_F(TabRepeatSchedule, EndsWhenTheTickSaysSo) {
    auto task = run({100ms, 0.05}, 2);
    runtime.runUntilIdle();
    // Long enough for many more steps, yet only those at 100 and 150 ms may come.
    runtime.advance(1s);
    EXPECT_EQ(ticks.size(), 2u);
    // The task finishes by itself once the tick returns false, without being cancelled.
    EXPECT_TRUE(task.isDone());
}

}  // namespace
}  // namespace ovinta
