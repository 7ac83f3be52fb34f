/*
 * Checks the sizes a board works out from a screen, a style and a configuration, and where tiles
 * land on its grid. The grid tests fill in GalleryGridMetrics by hand, so a failure there lies in
 * the row and column arithmetic alone. The board tests build a BoardMetrics and read captions,
 * tracks, scale and the like from it. Nearly all of them share one style and one screen, so a
 * change to galleryStyle() can shift several expected numbers at once.
 */
#include "arranged_config.h"
#include "boards/board_metrics.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Tile = GalleryArrangement::Tile;
using Block = GalleryArrangement::Block;
using Edit = GalleryArrangement::Edit;

GalleryStyle galleryStyle(double iconSize = 96) {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::gallery;
    s.setIconSize(iconSize);
    s.setGap(12);
    s.setInset(12);
    s.setTextSize(13);
    s.galleryNames = GalleryStyle::Names::all;
    return s;
}

// The three tracks differ in height, so an exchange of two of them shows in the results; the
// window row starts as the 260-point one.
GalleryGridMetrics threeRows() {
    GalleryGridMetrics g;
    g.width = 1200;
    g.gap = 12;
    g.tracks = {200, 260, 180};
    g.windowRow = 1;
    g.rowHeight = 160;
    return g;
}

Tile moduleTile(GalleryModule m, qint64 x, qint64 y, qint64 w, qint64 h) { return Tile(Block::module(m), x, y, w, h); }

GalleryConfiguration configWith(std::vector<Tile> tiles) { return test::arranged(GalleryConfiguration(), std::move(tiles)); }

TEST(BoardMetrics, StripCapacityIsOneToFiveTilesOfAtLeast174Points) {
    struct Case {
        // At 800 points four tiles of 174 take 696 and five would need 870, so the answer is 4.
        // Width 100 has no room for one tile and 1e9 has room for far more than five; they pin the
        // two ends.
        double width;
        int expected;
    } cases[] = {{1000, 5}, {100, 1}, {1e9, 5}, {600, 3}, {800, 4}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(BoardMetrics::capacity(c.width, galleryStyle()), c.expected) << c.width;
}

TEST(GalleryGridMetrics, TileRectanglesFollowTheTracksAndTheMovedWindowRow) {
    const auto g = threeRows();
    const Tile tile = moduleTile(GalleryModule::files, 1, 1, 2, 2);
    // Four columns and three gaps share the width: (1200 − 36) / 4 = 291. Column 1 starts at 291 +
    // 12 = 303 and two columns span 582 + 12 = 594; rows 1 and 2 span 260 + 180 + 12 = 452.
    EXPECT_EQ(g.rect(tile), QRectF(303, 212, 594, 452));
    EXPECT_EQ(g.rect(tile, 2), QRectF(303, 212, 594, 452));
    const Tile low = moduleTile(GalleryModule::files, 0, 2, 1, 1);
    EXPECT_EQ(g.rect(low).height(), 180);
    // With the window row moved to 2 the tracks of 260 and 180 trade places: the bottom tile grows
    // to 260 and starts at 404 instead of 484.
    EXPECT_EQ(g.rect(low, 2).height(), 260);
    EXPECT_EQ(g.rect(low, 2).y(), 200 + 180 + 24);
}

TEST(GalleryGridMetrics, NothingIsReadOutsideTheTracks) {
    const auto g = threeRows();
    // Rows beyond the tracks are empty; the tile keeps its gaps.
    EXPECT_EQ(g.rect(moduleTile(GalleryModule::files, 0, 2, 1, 3)).height(), 180 + 24);
    EXPECT_EQ(g.rect(moduleTile(GalleryModule::files, 0, 5, 1, 1)).y(), 640 + 60);
    // A window row off the tracks swaps nothing.
    const Tile low = moduleTile(GalleryModule::files, 0, 2, 1, 1);
    EXPECT_EQ(g.rect(low, 7), g.rect(low));
    EXPECT_EQ(g.rect(low, -1), g.rect(low));
    // The walk's target stays on the tracks whatever the window row.
    for (int windowRow : {-3, 0, 1, 2, 9})
        for (double t : {-1e9, -300.0, 0.0, 300.0, 1e9}) {
            const int d = g.rowDelta(low, Edit::move, t, windowRow);
            EXPECT_GE(2 + d, 0);
            EXPECT_LE(2 + d, 2);
        }
}

TEST(GalleryGridMetrics, RowDeltaRoundsTheStripAndWalksModuleRows) {
    const auto g = threeRows();
    // A strip row is rowHeight plus gap, 172 points: −260 / 172 is about −1.5 and rounds to −2.
    // From row 1 that lies above the first track, so the strip's result is not held to the grid
    // here.
    EXPECT_EQ(g.rowDelta(Tile(Block::windows(), 0, 1, 4, 1), Edit::move, -260, 1), -2);
    EXPECT_EQ(g.rowDelta(Tile(Block::windows(), 0, 1, 4, 1), Edit::move, 86, 1), 1);  // a half goes away from zero
    const Tile tile = moduleTile(GalleryModule::files, 0, 1, 1, 1);
    EXPECT_EQ(g.rowDelta(tile, Edit::move, -1e6, 0), -1);
    EXPECT_EQ(g.rowDelta(tile, Edit::move, 1e6, 0), 1);
    EXPECT_EQ(g.rowDelta(tile, Edit::move, 0, 0), 0);
    // The bottom row is the reference of a resize.
    const Tile tall = moduleTile(GalleryModule::files, 0, 0, 1, 2);
    EXPECT_EQ(g.rowDelta(tall, Edit::height, -1e6, 2), -1);
    EXPECT_EQ(g.rowDelta(tall, Edit::corner, 1e6, 2), 1);
}

TEST(BoardMetrics, TheWorkedExample) {
    const auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1), moduleTile(GalleryModule::files, 0, 1, 4, 1)});
    // The later tests flip the three flags one at a time: false in the first is a board without
    // pictures, true in the second is windows only, true in the third is the editor.
    const BoardMetrics m(QSizeF(1512, 982), galleryStyle(), config, true, false, false);
    EXPECT_NEAR(m.contentSize.width(), 1421.28, 1e-9);
    EXPECT_EQ(m.captions, 46);
    EXPECT_EQ(m.windowHeight, 184);
    EXPECT_EQ(m.grid.tracks, (std::vector<double>{292, 214}));
    EXPECT_EQ(m.grid.rowHeight, 214);
    EXPECT_EQ(m.grid.windowRow, 0);
    EXPECT_NEAR(m.size.width(), 1421.28, 1e-9);
    EXPECT_NEAR(m.size.height(), 598, 1e-9);
    EXPECT_EQ(m.scale, 1);
    EXPECT_EQ(m.gridScale, 1);
    EXPECT_NEAR(m.grid.width, 1395.28, 1e-9);
    EXPECT_EQ(m.shortcutHeight, 72);
    EXPECT_EQ(m.arrangement, *config.arrangement);
}

TEST(BoardMetrics, WindowsOnlyIsOneTrackOfTheStrip) {
    GalleryConfiguration config;
    const BoardMetrics m(QSizeF(1512, 982), galleryStyle(), config, true, true, false);
    ASSERT_EQ(m.arrangement.tiles.size(), 1u);
    EXPECT_TRUE(m.arrangement.tiles[0].id.isWindows());
    // o = 0: P = min(184, O) and R = O − P held to 160 ... 214.
    EXPECT_EQ(m.grid.tracks, (std::vector<double>{46 + 184 + 62}));
    EXPECT_EQ(m.grid.rowHeight, 214);
}

TEST(BoardMetrics, OnlyACardlessFullWidthShortcutTileIsTheShortRow) {
    auto shortcuts = moduleTile(GalleryModule::shortcuts, 0, 1, 4, 1);
    auto withCard = shortcuts;
    withCard.card = GalleryCard();
    auto narrow = moduleTile(GalleryModule::shortcuts, 0, 1, 3, 1);
    struct Case {
        Tile tile;
        bool shortRow;
    } cases[] = {{shortcuts, true}, {withCard, false}, {narrow, false}};
    for (const auto& c : cases) {
        const auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1), c.tile,
                                        moduleTile(GalleryModule::files, 0, 2, 4, 1)});
        const BoardMetrics m(QSizeF(1512, 982), galleryStyle(), config, true, false, false);
        ASSERT_EQ(m.grid.tracks.size(), 3u);
        EXPECT_EQ(m.grid.tracks[1] == 72, c.shortRow) << c.tile.width;
    }
    // The editor has no shortcut row.
    const auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1), shortcuts});
    const BoardMetrics editing(QSizeF(1512, 982), galleryStyle(), config, true, false, true);
    // Two rows are occupied, yet the editor's grid has five tracks.
    EXPECT_EQ(editing.grid.tracks.size(), 5u);
    EXPECT_NE(editing.grid.tracks[1], 72);
}

TEST(BoardMetrics, NoCaptionsWhateverTheWindowLabel) {
    auto style = galleryStyle();
    style.galleryNames = GalleryStyle::Names::none;
    for (auto label : {GalleryConfiguration::WindowLabel::title, GalleryConfiguration::WindowLabel::app}) {
        auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1)});
        config.setWindowLabel(label);
        EXPECT_EQ(BoardMetrics(QSizeF(1512, 982), style, config, true, false, false).captions, 0);
    }
    auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1)});
    config.setWindowLabel(GalleryConfiguration::WindowLabel::app);
    // With names on, the app label needs 25 points, against 46 in the worked example, which keeps
    // the default label.
    EXPECT_EQ(BoardMetrics(QSizeF(1512, 982), galleryStyle(), config, true, false, false).captions, 25);
}

TEST(BoardMetrics, ATinyScreenShrinksTheWholeBoardToItsWidth) {
    const auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1)});
    const BoardMetrics m(QSizeF(800, 2000), galleryStyle(), config, true, false, false);
    EXPECT_EQ(m.contentSize.width(), 1206);
    // The content stays 1206 wide, more than the 752 points that 94% of the screen allows, so one
    // factor of about 0.62 brings it down, and the grid carries the same factor.
    EXPECT_NEAR(m.scale, 0.94 * 800 / 1206, 1e-12);
    EXPECT_NEAR(m.size.width(), 752, 1e-9);
    EXPECT_NEAR(m.grid.scale, m.scale, 1e-12);
}

TEST(BoardMetrics, WithoutPicturesTheWindowTileIsTheIconCell) {
    const auto config = configWith({Tile(Block::windows(), 0, 0, 4, 1), moduleTile(GalleryModule::files, 0, 1, 4, 1)});
    const BoardMetrics m(QSizeF(1512, 982), galleryStyle(), config, false, false, false);
    // 12 points more than the icon size of 96; with pictures the worked example has 184.
    EXPECT_EQ(m.windowHeight, 108);
}

}  // namespace
}  // namespace ovinta
