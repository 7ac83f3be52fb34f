/*
 * Computes placements from made-up screens and compares them with numbers worked out by hand. Each
 * test calls LauncherPlacement::of with the screens, the main one, the pointer and the number of
 * buttons, then asks the result for its content and window rectangles at various heights.
 * Coordinates are y up, so the fixed top edge is the largest y and a taller panel gets a smaller
 * y. The usable rectangle is the visible frame less 24 on each side.
 */
#include "launcher/launcher_placement.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// The visible frame is given apart from the full one, because the placement is measured from it.
ScreenInfo screen(std::uint32_t id, QRectF frame, QRectF visible) {
    ScreenInfo s;
    s.displayID = id;
    s.frame = frame;
    s.visibleFrame = visible;
    return s;
}

// 1440 × 900 with a menu bar of 25; usable 1392 × 827 from (24, 24).
const ScreenInfo laptop = screen(1, {0, 0, 1440, 900}, {0, 0, 1440, 875});
// To the right of it.
const ScreenInfo external = screen(2, {1440, 0, 1920, 1080}, {1440, 0, 1920, 1055});

// Up to six buttons fit in 660. The seventh gives 692 and the eighth 748, 56 more. A visible width
// of 600 leaves 600 − 48 = 552, which then caps the content whatever the buttons need. The window
// is 36 wider in each case.
TEST(LauncherPlacementTest, WidthFollowsTheButtonsUpToTheUsableWidth) {
    struct Case {
        double visibleWidth;
        int buttons;
        double content, window;
    } cases[] = {
        {1440, 0, 660, 696}, {1440, 6, 660, 696}, {1440, 7, 692, 728},
        {1440, 8, 748, 784}, {600, 8, 552, 588},  {600, 0, 552, 588},
    };
    for (const Case& c : cases) {
        const ScreenInfo s = screen(1, {0, 0, 1440, 900}, {0, 0, c.visibleWidth, 875});
        const auto p = LauncherPlacement::of({s}, s, {10, 10}, c.buttons);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, c.content) << c.visibleWidth << " " << c.buttons;
        EXPECT_EQ(p->frame(56).width(), c.window) << c.visibleWidth << " " << c.buttons;
    }
}

TEST(LauncherPlacementTest, TheTopStaysAndOnlyTheBottomEdgeMoves) {
    const auto p = LauncherPlacement::of({laptop}, laptop, {700, 400}, 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->maximumHeight, 462);
    // 24 + 0.6 × (827 − 462) + 462
    EXPECT_EQ(p->top, 705);
    struct Case {
        double wanted, height;
    } cases[] = {{56, 56}, {175, 175}, {217, 217}, {463, 462}, {2000, 462}};
    // Wanted 56 gives content from y 649 and a window from 645, 64 high. Wanted 463 is cut to 462,
    // so content starts at 243. The left edge stays at 24 + 696 − 330 = 390, and the window starts
    // 18 further left.
    for (const Case& c : cases) {
        EXPECT_EQ(p->content(c.wanted), QRectF(390, 705 - c.height, 660, c.height)) << c.wanted;
        EXPECT_EQ(p->frame(c.wanted), QRectF(372, 705 - c.height - 4, 696, c.height + 8)) << c.wanted;
    }
}

// The pointer's screen goes before the main one. A pointer outside both falls back to the main
// screen, and without one there is no placement.
TEST(LauncherPlacementTest, TheScreenUnderThePointerElseTheMainOne) {
    struct Case {
        QPointF pointer;
        std::optional<ScreenInfo> main;
        std::optional<std::uint32_t> on;
    } cases[] = {
        {{2000, 500}, laptop, 2},
        {{700, 400}, external, 1},
        {{-500, -500}, laptop, 1},
        {{-500, -500}, external, 2},
        {{-500, -500}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto p = LauncherPlacement::of({laptop, external}, c.main, c.pointer, 0);
        ASSERT_EQ(p.has_value(), c.on.has_value());
        if (!p) continue;
        const ScreenInfo& s = *c.on == 1 ? laptop : external;
        EXPECT_EQ(p->usable, s.visibleFrame.adjusted(24, 24, -24, -24));
    }
    EXPECT_FALSE(LauncherPlacement::of({}, std::nullopt, {0, 0}, 3));
    // The external screen centres on its own usable rectangle: 1464 + 936 − 330.
    EXPECT_EQ(LauncherPlacement::of({laptop, external}, laptop, {2000, 500}, 0)->content(56).x(), 2070);
}

TEST(LauncherPlacementTest, ALowScreenCapsAtItsUsableHeight) {
    const ScreenInfo low = screen(1, {0, 0, 1024, 420}, {0, 0, 1024, 400});
    const auto p = LauncherPlacement::of({low}, low, {1, 1}, 0);
    ASSERT_TRUE(p);
    // 400 − 48 = 352 is less than 462, so the panel may fill the usable height. Its top is then 24
    // + 352 = 376, and at full height its bottom lies at 24.
    EXPECT_EQ(p->maximumHeight, 352);
    EXPECT_EQ(p->top, p->usable.bottom());  // the usable rectangle's top edge, y up
    EXPECT_EQ(p->content(463), QRectF(182, 24, 660, 352));
}

TEST(LauncherPlacementTest, HalvesRoundAwayFromZero) {
    // Usable width 1393: centre 720.5, left edge 390.5 → 391; a top of 705.5 → 706.
    const ScreenInfo odd = screen(1, {0, 0, 1441, 900}, {0, 0.5, 1441, 875});
    const auto p = LauncherPlacement::of({odd}, odd, {1, 1}, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->content(56).x(), 391);
    // 24.5 + 0.6 × (827 − 462) + 462 = 705.5, which rounds up to a whole point.
    EXPECT_EQ(p->top, 706);
}

}  // namespace
}  // namespace ovinta::test
