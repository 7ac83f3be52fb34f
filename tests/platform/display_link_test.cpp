// The display link on virtual time: its pace, pausing, invalidation and dropped late ticks.
#include "platform/display_link.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// Notes the virtual time of each tick, then runs the optional hook inside the callback. The link
// is declared last, so it is destroyed before the vector and the hook its callback uses.
struct DisplayLinkTest : test::RuntimeTest {
    std::vector<Instant> ticks;
    std::function<void(DisplayLink&)> during;
    DisplayLink link{runtime.executor, [this](DisplayLink& l) {
                         ticks.push_back(runtime.now());
                         if (during) during(l);
                     }};
};

TEST_F(DisplayLinkTest, TicksAtThePreferredRate) {
    link.setPreferredRange({60, 120, 120});
    const Instant start = runtime.now();
    runtime.advance(100ms);
    ASSERT_EQ(ticks.size(), 12u);
    // The first tick comes one full period after the start, not at once, so 100 ms at 120 Hz holds
    // exactly 12, the last at the very end.
    EXPECT_EQ(ticks.front() - start, fromSeconds(1.0 / 120));
    link.setPreferredRange({1, 1, 1});
    ticks.clear();
    runtime.advance(3s);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(DisplayLinkTest, PausedAndInvalidatedLinksDoNotTick) {
    runtime.advance(50ms);
    const auto before = link.ticks();
    link.setPaused(true);
    runtime.advance(1s);
    EXPECT_EQ(link.ticks(), before);
    link.setPaused(false);
    // The paused second is not caught up: one frame later there is one tick more, not sixty.
    runtime.advance(fromSeconds(1.0 / 60));
    EXPECT_EQ(link.ticks(), before + 1);
    link.invalidate();
    link.setPaused(false);
    runtime.advance(1s);
    EXPECT_EQ(link.ticks(), before + 1);
    EXPECT_FALSE(link.isValid());
}

TEST_F(DisplayLinkTest, ALateTickIsDroppedNotQueued) {
    link.setPreferredRange({60, 100, 100});
    // The first tick keeps the main thread busy for 35 ms: three frames go by.
    during = [this](DisplayLink&) {
        // The tick is noted before the hook runs, so size 1 means the first tick, at 10 ms. The
        // clock jumps to 45 ms, and the next boundary on the 10 ms grid is 50.
        if (ticks.size() == 1) runtime.executor.virtualClock().set(runtime.now() + 35ms);
    };
    const Instant start = runtime.now();
    runtime.advance(100ms);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[1] - start, 50ms) << "the first boundary after the busy tick; 20, 30 and 40 are dropped";
    EXPECT_EQ(ticks.size(), 7u);  // 10, 50, 60, …, 100
}

}  // namespace
}  // namespace ovinta
