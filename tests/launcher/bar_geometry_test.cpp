/*
 * Pins the numbers BarGeometry computes from a style, a width, a button count and a reveal phase
 * between 0 and 1. The count and width give the button diameter, the diameter gives the width
 * reserved for buttons, and the phase decides how far the field has shrunk and how far each button
 * has travelled. Most expectations use eight buttons on a width of 748, where the diameter is 46
 * and the gap 10, so figures can be compared between styles. The last test covers the resting
 * phase and the duration of the animation between the two ends.
 */
#include "launcher/bar_geometry.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Style = LauncherMotion::Style;
constexpr double eps = 1e-9;

// The values fit (width - 300) / count - 10, held between 28 and 56: 748 with eight gives 448 / 8
// - 10 = 46, and 660 with six gives 50. With no buttons the diameter is 42.
TEST(BarGeometryTest, SlotDiameterFromWidthAndCount) {
    struct Case {
        double width;
        int count;
        double diameter;
    } cases[] = {
        {748, 8, 46}, {660, 1, 56}, {660, 5, 56}, {660, 6, 50}, {2000, 8, 56},
        {100, 8, 28}, {100, 0, 42}, {0, 3, 28},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BarGeometry(Style::drops, c.width, c.count, 1).diameter, c.diameter, eps) << c.width << " " << c.count;
}

TEST(BarGeometryTest, DropsAtFullRevealOfEightOn748) {
    const BarGeometry g(Style::drops, 748, 8, 1);
    // Eight slots of 46 + 10 make 448, which leaves 748 - 448 = 300 for the field.
    EXPECT_NEAR(g.reserved, 448, eps);
    EXPECT_NEAR(g.compression, 1, eps);
    EXPECT_NEAR(g.fieldWidth, 300, eps);
    EXPECT_NEAR(g.fieldOffset, 0, eps);
    ASSERT_EQ(g.buttons.size(), 8u);
    for (const auto& b : g.buttons) {
        EXPECT_FALSE(b.left);
        EXPECT_NEAR(b.travel, 1, eps);
        EXPECT_NEAR(b.reveal, 1, eps);
        EXPECT_NEAR(b.blur(), 0, eps);
        EXPECT_NEAR(b.diameter, 46, eps);
        // gap + D/2 beyond the field's end, then at the pitch.
        EXPECT_NEAR(b.centre, 333 + 56 * b.position, eps);
        EXPECT_NEAR(b.offset(), b.centre - 23, eps);
    }
    EXPECT_NEAR(g.buttons.back().lag, 0.1, eps);
}

TEST(BarGeometryTest, TheFieldOvershootsThenSettles) {
    EXPECT_NEAR(BarGeometry::compressionAt(0.52), 1.08, eps);
    // At 1.08 the field gives up 448 × 1.08 = 483.84, more than the buttons need, and is briefly
    // 264.16 wide before it returns to 300.
    EXPECT_NEAR(BarGeometry(Style::drops, 748, 8, 0.52).fieldWidth, 264.16, 1e-9);
    for (double p : {0.93, 0.96, 1.0}) EXPECT_NEAR(BarGeometry::compressionAt(p), 1, eps) << p;
    EXPECT_NEAR(BarGeometry::compressionAt(0), 0, eps);
    // A phase that is not a number counts as hidden.
    EXPECT_NEAR(BarGeometry::compressionAt(std::nan("")), 0, eps);
    const BarGeometry hidden(Style::split, 748, 8, 0);
    EXPECT_NEAR(hidden.fieldWidth, 748, eps);
    EXPECT_NEAR(hidden.fieldOffset, 0, eps);
    EXPECT_TRUE(hidden.buttons.empty());
    // Too many buttons for the width: the field keeps one point.
    EXPECT_NEAR(BarGeometry(Style::drops, 100, 8, 1).fieldWidth, 1, eps);
}

TEST(BarGeometryTest, TheRibbonUnrollsToTheRightEdge) {
    const BarGeometry g(Style::ribbon, 748, 8, 1);
    // The ribbon has a single gap before buttons that stand edge to edge: 748 - (10 + 8 × 46) =
    // 370. It therefore starts at 380 and ends at 748.
    EXPECT_NEAR(g.fieldWidth, 370, eps);
    EXPECT_NEAR(g.ribbon.progress, 1, eps);
    EXPECT_NEAR(g.ribbon.offset, 380, eps);
    EXPECT_NEAR(g.ribbon.width, 368, eps);
    EXPECT_NEAR(g.ribbon.height, 46, eps);
    ASSERT_EQ(g.buttons.size(), 8u);
    EXPECT_NEAR(g.buttons.back().lag, 0.12, eps);
    for (const auto& b : g.buttons) EXPECT_NEAR(b.diameter, 46, eps);

    // Before it unrolls, the ribbon is one button wide and 0.64 of its height, and it starts 46
    // left of its resting offset: 334 against 380.
    const BarGeometry start(Style::ribbon, 748, 8, 0.1);
    EXPECT_NEAR(start.ribbon.progress, 0, eps);
    EXPECT_NEAR(start.ribbon.width, 46, eps);
    EXPECT_NEAR(start.ribbon.height, 0.64 * 46, eps);
    EXPECT_NEAR(start.ribbon.offset, 748 - 368 - 46, eps);
}

TEST(BarGeometryTest, SplitMirrorsTheGroupsAroundTheField) {
    // Four slots of 56 on the left push the field to 224, and it ends at 524. The innermost
    // centres lie 10 + 23 = 33 outside it, at 191 and 557.
    const BarGeometry g(Style::split, 748, 8, 1);
    EXPECT_NEAR(g.fieldOffset, 224, eps);
    EXPECT_NEAR(g.fieldWidth, 300, eps);
    struct Expected {
        bool left;
        int position;
        double centre;
    } expected[] = {{true, 3, 23}, {true, 2, 79}, {true, 1, 135}, {true, 0, 191},
                    {false, 0, 557}, {false, 1, 613}, {false, 2, 669}, {false, 3, 725}};
    ASSERT_EQ(g.buttons.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g.buttons[i].left, expected[i].left) << i;
        EXPECT_EQ(g.buttons[i].position, expected[i].position) << i;
        EXPECT_NEAR(g.buttons[i].centre, expected[i].centre, eps) << i;
    }
    // One button goes right, with no lag.
    const BarGeometry one(Style::split, 660, 1, 0.5);
    ASSERT_EQ(one.buttons.size(), 1u);
    EXPECT_FALSE(one.buttons[0].left);
    EXPECT_EQ(one.buttons[0].lag, 0);
    EXPECT_NEAR(one.fieldOffset, 0, eps);
}

TEST(BarGeometryTest, DropsBudFromTheFieldAndSwellBeforeSettling) {
    // Before the travel starts a drop sits 0.45 D inside the field's end.
    const BarGeometry bud(Style::drops, 748, 8, 0.05);
    ASSERT_FALSE(bud.buttons.empty());
    EXPECT_NEAR(bud.buttons[0].travel, 0, eps);
    // Measured from where the field's end will rest, at 300, not from where it is at this phase:
    // 300 - 20.7 = 279.3.
    EXPECT_NEAR(bud.buttons[0].centre, 748 - 448 - 0.45 * 46, eps);
    EXPECT_NEAR(bud.buttons[0].diameter, 0.44 * 46, eps);
    EXPECT_NEAR(bud.buttons[0].blur(), 5, eps);

    // The innermost drop is widest between 0.59 and 0.65, and travels past 1 on the way.
    EXPECT_NEAR(BarGeometry(Style::drops, 748, 8, 0.62).buttons[0].diameter, 1.04 * 46, eps);
    double most = 0;
    // Starts at 1 because phase 0 leaves no button to index. Steps of 0.01 can miss the exact
    // peak, hence a range for it.
    for (int i = 1; i <= 100; ++i) most = std::max(most, BarGeometry(Style::drops, 748, 8, i / 100.0).buttons[0].travel);
    EXPECT_GT(most, 1.03);
    EXPECT_LE(most, 1.035 + eps);
}

TEST(BarGeometryTest, HitsAndHoverFollowThePhase) {
    struct Case {
        double phase;
        // Hits begin just above 0.65, and entering is reported at 0.82 but not at 0.66. Leaving is
        // reported at each of these phases, so a hover cannot stay stuck while the bar hides.
        bool hits, hoverIn;
    } cases[] = {{0.5, false, false}, {0.65, false, false}, {0.66, true, false}, {0.82, true, true}, {1, true, true}};
    for (const Case& c : cases) {
        const BarGeometry g(Style::drops, 748, 3, c.phase);
        EXPECT_EQ(g.hitTesting(), c.hits) << c.phase;
        EXPECT_EQ(g.reportsHover(true), c.hoverIn) << c.phase;
        EXPECT_TRUE(g.reportsHover(false)) << c.phase;
    }
}

TEST(BarGeometryTest, RestingPhaseAndAnimation) {
    // Revealing needs at least one button; with none the bar rests at 0.
    EXPECT_EQ(BarGeometry::restingPhase(true, 0), 0);
    EXPECT_EQ(BarGeometry::restingPhase(true, 2), 1);
    EXPECT_EQ(BarGeometry::restingPhase(false, 2), 0);

    LauncherMotion motion;
    EXPECT_EQ(motion.animation(), 440);
    motion.duration = 900;
    EXPECT_EQ(motion.animation(), 900);
    motion.reduceMotion = true;
    EXPECT_EQ(motion.animation(), std::nullopt);
    // Switched back so that the next empty result can come from enabled alone.
    motion.reduceMotion = false;
    motion.enabled = false;
    EXPECT_EQ(motion.animation(), std::nullopt);
}

}  // namespace
}  // namespace ovinta::test
