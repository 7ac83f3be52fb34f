// Scrolling a tile's rows and grids: the content, which cells are near the viewport, and where a
// scroll comes to rest.
#include "boards/tile_scroll.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TileScroll rows(int count, double height = 41, double gap = 0) {
    TileScroll s;
    s.viewport = QSizeF(200, 164);
    s.cell = QSizeF(200, height);
    s.rowGap = gap;
    s.count = count;
    s.snaps = true;
    return s;
}

TEST(TileScrollTest, OnlyCellsNearTheViewportAreListed) {
    const TileScroll list = rows(1000);
    EXPECT_DOUBLE_EQ(list.content().height(), 41000);
    // Four rows show; a margin of one viewport adds four on either side (none above the top).
    EXPECT_EQ(list.near({0, 0}, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.near({0, 0}, 1).size(), 8u);
    const auto middle = list.near({0, 41 * 500}, 1);
    ASSERT_FALSE(middle.empty());
    EXPECT_EQ(middle.front(), 496);
    EXPECT_EQ(middle.back(), 507);
    EXPECT_TRUE(rows(0).near({0, 0}, 1).empty());
    EXPECT_EQ(rows(3).near({0, 0}, 1), (std::vector<int>{0, 1, 2}));
}

TEST(TileScrollTest, ScrollsComeToRestOnWholeRowsOrTheEnd) {
    const TileScroll list = rows(10, 40, 10);  // pitch 50, content 490, end 326
    EXPECT_EQ(list.resting({0, 20}), QPointF(0, 0));
    EXPECT_EQ(list.resting({0, 26}), QPointF(0, 50));
    EXPECT_EQ(list.resting({0, 320}), QPointF(0, 326)) << "the end is nearer than row 6";
    EXPECT_EQ(list.resting({0, 5000}), QPointF(0, 326));
    EXPECT_EQ(list.resting({0, -30}), QPointF(0, 0));
    TileScroll free = list;
    free.snaps = false;
    EXPECT_EQ(free.resting({0, 26}), QPointF(0, 26));
    // Content shorter than the viewport does not scroll.
    EXPECT_EQ(rows(2).resting({0, 30}), QPointF(0, 0));
}

TEST(TileScrollTest, NarrowGridsAreCentredAndWideOnesScrollSideways) {
    TileScroll grid;
    grid.viewport = QSizeF(300, 200);
    grid.cell = QSizeF(88, 95);
    grid.columnGap = grid.rowGap = 10;
    grid.columns = 3;
    grid.count = 5;
    grid.snaps = true;
    EXPECT_DOUBLE_EQ(grid.gridWidth(), 284);
    EXPECT_DOUBLE_EQ(grid.originX(), 8);
    EXPECT_EQ(grid.frame(4), QRectF(8 + 98, 105, 88, 95));
    EXPECT_EQ(grid.maxOffset(), QPointF(0, 0));

    grid.columns = 6;
    grid.count = 12;
    EXPECT_DOUBLE_EQ(grid.originX(), 0);
    EXPECT_EQ(grid.maxOffset(), QPointF(578 - 300, 0));
    EXPECT_EQ(grid.resting({150, 0}), QPointF(196, 0));
    EXPECT_EQ(grid.near({0, 0}, 0), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace ovinta
