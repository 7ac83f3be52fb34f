// The step arithmetic and the show-delay plan of a switcher session.
#include "app/show_delay.h"
#include "app/switcher_steps.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// Steps a session of `count` items opened over an origin at `origin` (none: not an item).
struct Walk {
    Walk(int count, std::optional<int> origin) : count(count), origin(origin) {}
    // Only the first step asks SwitcherSteps::base() for a starting point. Later steps go on from
    // unwrappedIndex and not from index, so the position can run past either end of the list.
    GallerySelection step(int by) {
        const int base = opened ? selection.unwrappedIndex : SwitcherSteps::base(origin, by);
        opened = true;
        selection = SwitcherSteps::stepped(selection, base + by, count, false, QPointF(1, 2));
        return selection;
    }
    int count;
    std::optional<int> origin;
    bool opened = false;
    GallerySelection selection;
};

TEST(SwitcherStepsTest, FirstStepFromTheOrigin) {
    struct Case {
        std::optional<int> origin;
        int step;
        int index;
    } cases[] = {
        {0, +1, 1},             // the previously used application
        {0, -1, 4},             // the last one
        {std::nullopt, +1, 0},  // origin not offered: the first
        {std::nullopt, -1, 4},
    };
    for (const auto& c : cases) {
        Walk walk(5, c.origin);
        EXPECT_EQ(walk.step(c.step).index, c.index) << c.step << " origin " << c.origin.value_or(-1);
    }
}

TEST(SwitcherStepsTest, UnwrappedPositionGrowsWhileTheIndexWraps) {
    Walk walk(5, 0);
    // Seven steps from 0 reach position 7, and 7 modulo 5 is index 2. Four steps back give 3,
    // which is inside the list, so both numbers agree.
    for (int i = 0; i < 7; ++i) walk.step(+1);
    EXPECT_EQ(walk.selection.unwrappedIndex, 7);
    EXPECT_EQ(walk.selection.index, 2);
    for (int i = 0; i < 4; ++i) walk.step(-1);
    EXPECT_EQ(walk.selection.unwrappedIndex, 3);
    EXPECT_EQ(walk.selection.index, 3);
    // Five steps back from 3 give -2. The C++ remainder of -2 by 5 is still -2, so the index must
    // be lifted into range: -2 + 5 = 3.
    for (int i = 0; i < 5; ++i) walk.step(-1);
    EXPECT_EQ(walk.selection.unwrappedIndex, -2);
    EXPECT_EQ(walk.selection.index, 3);
}

TEST(SwitcherStepsTest, OneItemAlwaysStaysSelected) {
    Walk walk(1, 0);
    for (int by : {+1, +1, -1, -1, -1}) EXPECT_EQ(walk.step(by).index, 0);
}

TEST(SwitcherStepsTest, StepClearsHoverAndRecordsThePointer) {
    GallerySelection before;
    before.index = 3;
    before.hovered = 2;
    // A count of zero must not reach a modulo, since dividing by zero is undefined. The index
    // keeps its 3 while the unwrapped position still takes the 9.
    const auto after = SwitcherSteps::stepped(before, 9, 0, true, QPointF(5, 6));
    EXPECT_EQ(after.index, 3);  // no items: the index stays
    EXPECT_EQ(after.unwrappedIndex, 9);
    EXPECT_FALSE(after.hovered);
    EXPECT_TRUE(after.isRepeating);
    EXPECT_EQ(after.lastInputLocation, QPointF(5, 6));
}

TEST(SwitcherStepsTest, RefitKeepsTheUnwrappedPosition) {
    GallerySelection s;
    s.index = 1;
    s.unwrappedIndex = 7;
    s.hovered = 4;
    // Position 7 among three items is index 1, and hover 4 is dropped because only 0 to 2 exist.
    auto fitted = SwitcherSteps::refitted(s, 3);  // three windows arrived
    EXPECT_EQ(fitted.index, 1);
    EXPECT_EQ(fitted.unwrappedIndex, 7);
    EXPECT_FALSE(fitted.hovered);
    // Refitted from s again, not from the last result: among ten items position 7 is index 7 and
    // hover 4 is valid. Keeping the unwrapped position is what lets the index follow a growing
    // list.
    fitted = SwitcherSteps::refitted(s, 10);
    EXPECT_EQ(fitted.index, 7);
    EXPECT_EQ(fitted.hovered, 4);
    EXPECT_EQ(SwitcherSteps::refitted(s, 0), s);
}

// The first duration is a sixth of the delay, at most 24 ms: 120 gives 20, 60 gives 10, and 144
// just reaches the limit. The delay itself stops at 350 ms. NaN gets the same plan as a too large
// value, while zero and negative values give no plan.
TEST(ShowDelayTest, StoredValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double stored;
        std::optional<ShowDelay> plan;
    } cases[] = {
        {120, ShowDelay{20ms, 120ms}},
        {60, ShowDelay{10ms, 60ms}},
        {144, ShowDelay{24ms, 144ms}},
        {1000, ShowDelay{24ms, 350ms}},
        {nan, ShowDelay{24ms, 350ms}},
        {0, std::nullopt},
        {-5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowDelay::forSession(c.stored, false, true), c.plan) << c.stored;
}

// The table above shows that 120 gives a plan with the flags false and true, so here each flag on
// its own is enough to remove the wait.
TEST(ShowDelayTest, OnlyKeyboardSessionsWithSelectOnReleaseWait) {
    EXPECT_FALSE(ShowDelay::forSession(120, true, true));
    EXPECT_FALSE(ShowDelay::forSession(120, false, false));
}

TEST(ShowDelayTest, MissingOrOtherKindsGiveTheDefault) {
    MemoryDefaults defaults;
    EXPECT_EQ(ShowDelay::storedMS(defaults), 120);
    defaults.set("switcher.showDelayMS", QStringLiteral("fast"));
    EXPECT_EQ(ShowDelay::storedMS(defaults), 120);
    defaults.set("switcher.showDelayMS", 80);
    EXPECT_EQ(ShowDelay::storedMS(defaults), 80);
    // A fraction is kept all the way into the plan and not rounded to whole milliseconds.
    defaults.set("switcher.showDelayMS", 42.5);
    EXPECT_EQ(ShowDelay::forSession(defaults, false, true)->delay, fromMilliseconds(42.5));
}

// Both deadlines are offsets from the press and are not added together: 5000 + 120 is 5120, not
// 5140.
TEST(ShowDelayTest, DeadlinesCountFromThePress) {
    const auto plan = *ShowDelay::forSession(120, false, true);
    const Instant pressed{5s};
    EXPECT_EQ(plan.stageAt(pressed), Instant{5020ms});
    EXPECT_EQ(plan.revealAt(pressed), Instant{5120ms});
}

}  // namespace
}  // namespace ovinta
