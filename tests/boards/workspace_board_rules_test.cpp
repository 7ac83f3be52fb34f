/*
 * Checks the arithmetic and the decisions behind the workspace board without building any items.
 * Most cases make a style from an icon size and a text size, pass it to a static rule and compare
 * the number or text that comes back. The scrolling cases need no style: they turn flags and an
 * index into a target, or into nothing when the view should stay put.
 */
#include "boards/workspace_board_rules.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Rules = WorkspaceBoardRules;

// The gap is fixed at 12, so cases that differ in their result do so because of the two sizes or
// the other arguments.
GalleryStyle style(double iconSize, double textSize) {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::gallery;
    s.setIconSize(iconSize);
    s.setTextSize(textSize);
    s.setGap(12);
    return s;
}

// The first case lies between the limits and shows the computed value. The other two land on the
// limits, 10 and 21.
TEST(WorkspaceBoardRules, SettingsFontFollowsIconAndTextHeldTo10To21) {
    EXPECT_NEAR(Rules::settingsFontSize(style(96, 13)), 14.6667, 1e-4);
    EXPECT_EQ(Rules::settingsFontSize(style(40, 11)), 10);
    EXPECT_EQ(Rules::settingsFontSize(style(200, 20)), 21);
}

// At 800 points four cells fit, as standard mode shows. The centring modes drop to three, since an
// even number has no middle cell, but only when there are more entries than fit: with 4 or 3
// entries the capacity stays 4. A strip too narrow for one cell still gets 1.
TEST(WorkspaceBoardRules, StripCapacityKeepsAMiddleCellInTheCentringModes) {
    struct Case {
        double width;
        StripMode mode;
        int count;
        int expected;
    } cases[] = {
        {600, StripMode::circular, 10, 3},  {800, StripMode::circular, 10, 3}, {800, StripMode::bounded, 10, 3},
        {800, StripMode::standard, 10, 4},  {800, StripMode::circular, 4, 4},  {800, StripMode::circular, 3, 4},
        {100, StripMode::circular, 10, 1},  {380, StripMode::circular, 5, 1},  {380, StripMode::standard, 5, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::stripCapacity(c.width, style(96, 13), c.mode, c.count), c.expected)
            << c.width << " " << c.count;
    // Three cells have two gaps between them: (600 - 2 * 12) / 3 = 192.
    EXPECT_EQ(Rules::cellWidth(600, 12, 3), 192);
}

TEST(WorkspaceBoardRules, CounterShowsOnlyWithEntriesAndTheSetting) {
    auto s = style(96, 13);
    EXPECT_FALSE(Rules::counter(s, 1, 5));
    s.showCounter = true;
    // The index counts from zero and the text from one, so index 1 of 5 reads "2 av 5".
    EXPECT_EQ(Rules::counter(s, 1, 5), QStringLiteral("2 av 5"));
    EXPECT_FALSE(Rules::counter(s, 0, 0));
}

// The last argument, 184, is the height of a tile in the strip. Icon 96 is raised to the floor of
// 115, icon 160 gives 172 between the limits, and icon 300 is cut to 184.
TEST(WorkspaceBoardRules, ExpandedTilesAreAtLeast115AndAtMostTheStripTile) {
    EXPECT_EQ(Rules::expandedTileHeight(style(96, 13), 184), 115);
    EXPECT_EQ(Rules::expandedTileHeight(style(160, 13), 184), 172);
    EXPECT_EQ(Rules::expandedTileHeight(style(300, 13), 184), 184);
}

TEST(WorkspaceBoardRules, OnlyAKeyboardStepScrolls) {
    using Scroll = Rules::Scroll;
    // The third argument picks the target: false goes to the strip, true to the tile at the given
    // index. A true second argument cancels the scroll in both cases.
    EXPECT_EQ(Rules::afterSelection(false, false, false, 3), (Scroll{Scroll::Target::strip, 0, true}));
    EXPECT_EQ(Rules::afterSelection(false, false, true, 3), (Scroll{Scroll::Target::tile, 3, false}));
    EXPECT_FALSE(Rules::afterSelection(false, true, false, 3));
    EXPECT_FALSE(Rules::afterSelection(false, true, true, 3));
    EXPECT_FALSE(Rules::afterSelection(true, false, false, 1));
    EXPECT_EQ(Rules::afterExpanding(true, 4), (Scroll{Scroll::Target::tile, 4, false}));
    EXPECT_FALSE(Rules::afterExpanding(false, 4));
}

}  // namespace
}  // namespace ovinta
