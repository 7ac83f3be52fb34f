/*
 * Checks the sizes computed for a focus board: a scaled row of windows in the middle and a grid
 * with tiles in tracks above and below it. The helpers build one fixed row style and small
 * arrangements, which the tests pass to FocusMetrics with a screen area, a window count and an
 * editing flag. Results are read from its fields or through frame(). The expected numbers rest on
 * the row being 120 points high at scale 1, so a change to rowStyle() shifts them in several tests
 * at once.
 */
#include "boards/focus_metrics.h"
#include "panel/gallery_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta {
namespace {

using Tile = GalleryArrangement::Tile;
using Block = GalleryArrangement::Block;

// A compact row 120 points high.
GalleryStyle rowStyle() {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::focus;
    s.setIconSize(84);
    s.setStoredIconInset(std::nullopt);
    s.setGap(8);
    s.setInset(12);
    s.setSeparateVerticalInset(std::nullopt);
    s.finish.setBorderWidth(1);
    s.setTextSize(12);
    s.names = GalleryStyle::Names::none;
    s.showCounter = false;
    s.showShortcuts = false;
    s.setShowSettings(false);
    return s;
}

Tile strip() { return Tile(Block::windows(), 0, 2, 4, 1); }
// The arguments are reordered so that the row comes first: Tile takes x, y, width, height, while
// module(4, 1, 2, 2) means row 4, height 1, column 2, width 2.
Tile module(qint64 y, qint64 h = 1, qint64 x = 0, qint64 w = 1) {
    return Tile(Block::module(GalleryModule::music), x, y, w, h);
}

GalleryArrangement layoutOf(std::vector<Tile> tiles) {
    GalleryArrangement a;
    a.tiles = std::move(tiles);
    return a;
}

GalleryArrangement worked() { return layoutOf({module(0), strip(), module(4, 1, 2, 2)}); }

TEST(FocusMetrics, WorkedExample) {
    const GalleryStyle s = rowStyle();
    // The numbers below scale from 120, so a row of another height stops the test here instead of
    // failing them one by one.
    ASSERT_EQ(GalleryMetrics(s, 6, QSizeF(1512, 900), StripMode::circular).size.height(), 120);
    const FocusMetrics m(QSizeF(1512, 900), s, worked(), 6, false);
    EXPECT_DOUBLE_EQ(m.rowScale, 1.12);
    EXPECT_DOUBLE_EQ(m.grid.width, 1239.84);
    EXPECT_DOUBLE_EQ(m.clearance, 64);
    EXPECT_DOUBLE_EQ(m.grid.scale, 0.8);
    // The middle track holds the scaled row and its clearances, less the gaps beside it: 120 *
    // 1.12 + 2 * 64 = 262.4, divided by 0.8 is 328, and 328 - 2 * 14 = 300.
    EXPECT_NEAR(m.grid.tracks[2], 300, 1e-9);
    EXPECT_EQ(m.grid.tracks, (std::vector<double>{160, 160, m.grid.tracks[2], 160, 160}));
    EXPECT_NEAR(m.size.height(), 796.8, 1e-9);
    const double rowWidth = 1.12 * GalleryMetrics(s, 6, m.rowArea, StripMode::circular).size.width();
    EXPECT_NEAR(m.size.width(), std::min(std::max(rowWidth, 991.872), 1512.0), 1e-9);
    // The row is measured in its own unscaled points, so its area is the screen divided by the row
    // scale: 1512 / 1.12 = 1350.
    EXPECT_NEAR(m.rowArea.width(), 1350, 1e-9);
    EXPECT_NEAR(m.rowArea.height(), 803.57, 0.01);
    EXPECT_DOUBLE_EQ(m.chromeScale, 1);
    EXPECT_TRUE(m.usable());

    const FocusMetrics e(QSizeF(1512, 900), s, worked(), 6, true);
    EXPECT_DOUBLE_EQ(e.clearance, 64);
    // While editing, 2 * 76 of the 900 points are reserved, which leaves 748. Less the row's
    // 134.4, that is 306.8 on each side; the clearance takes 64 of it, and two tracks of 160 with
    // a gap of 14 need 334.
    EXPECT_NEAR(e.grid.scale, (306.8 - 64) / 334, 1e-12);
    EXPECT_NEAR(e.grid.scale, 0.72695, 1e-5);
    EXPECT_NEAR(e.size.height(), 900, 1e-9);
    EXPECT_GE(e.size.width(), 1126);
    EXPECT_TRUE(e.editing);
}

// Rows above or below the middle one, and the editor's fixed two.
TEST(FocusMetrics, DepthFollowsTheOutermostTile) {
    struct Case {
        std::vector<Tile> tiles;
        qint64 depth;
    };
    const Case cases[] = {
        {{strip(), module(0)}, 2}, {{strip(), module(1)}, 1}, {{strip(), module(3)}, 1},
        {{strip(), module(4)}, 2}, {{strip()}, 0},            {{strip(), module(3, 2)}, 2},
        {{strip(), module(0, 2), module(3)}, 2},
    };
    // Depth counts to a tile's far edge: module(3, 2) covers rows 3 and 4 and so gives 2, although
    // it starts right beside the strip in row 2.
    for (const auto& c : cases) EXPECT_EQ(FocusMetrics::depth(layoutOf(c.tiles)), c.depth);
    // The editor reserves two rows whatever the layout uses.
    const FocusMetrics e(QSizeF(1512, 900), rowStyle(), layoutOf({strip()}), 6, true);
    const FocusMetrics two(QSizeF(1512, 900), rowStyle(), worked(), 6, true);
    EXPECT_EQ(e.grid, two.grid);
}

TEST(FocusMetrics, WithoutBandNoClearanceAndScaleAtMostOne) {
    GalleryStyle s = rowStyle();
    FocusOptions o;
    o.setWidgetScale(1.5);
    s.setFocus(o);
    // The strip alone has depth 0, so the widget scale of 1.5 must not enlarge the grid, and the
    // height is just the scaled row, 120 * 1.12 = 134.4.
    const FocusMetrics m(QSizeF(1512, 900), s, layoutOf({strip()}), 6, false);
    EXPECT_EQ(m.clearance, 0);
    EXPECT_LE(m.grid.scale, 1);
    EXPECT_NEAR(m.size.height(), 120 * m.rowScale, 1e-9);
    // With a band the scale follows the options, above 1 too.
    const FocusMetrics band(QSizeF(3000, 2400), s, worked(), 6, false);
    EXPECT_GT(band.grid.scale, 1);
}

TEST(FocusMetrics, PerWindowRowTakesTheWholeWidth) {
    for (bool unified : {false, true}) {
        GalleryStyle s = rowStyle();
        FocusOptions o;
        o.perWindow = true;
        o.unified = unified;
        s.setFocus(o);
        EXPECT_DOUBLE_EQ(FocusMetrics(QSizeF(1512, 900), s, worked(), 2, false).size.width(), 1512);
    }
}

TEST(FocusMetrics, RowScaleAndClearanceAcrossScreenHeights) {
    const GalleryStyle s = rowStyle();
    for (double h : {120.0, 200.0, 300.0, 450.0, 600.0, 900.0, 1400.0, 2400.0}) {
        for (bool editing : {false, true}) {
            SCOPED_TRACE(testing::Message() << h << (editing ? " editing" : ""));
            const FocusMetrics m(QSizeF(1512, h), s, worked(), 6, editing);
            const double available = h - 2 * (editing ? 18 + 58 : 0);
            // The row may take 0.44 of the available height until it reaches 1.12, at about 305.5
            // points: 300 gives 1.1 and 450 gives the cap. Editing at 120 leaves -32 available, so
            // the expected scale is negative, yet the clearance and the middle track still have to
            // keep their lower bounds.
            EXPECT_NEAR(m.rowScale, std::min(available * 0.44 / 120, 1.12), 1e-12);
            EXPECT_GE(m.clearance, 12);
            EXPECT_LE(m.clearance, 64);
            EXPECT_GE(m.grid.tracks[2], 0);
        }
    }
    // A bound below 12 is the clearance.
    GalleryStyle tight = s;
    FocusOptions o;
    o.setClearance(5);
    tight.setFocus(o);
    EXPECT_DOUBLE_EQ(FocusMetrics(QSizeF(1512, 900), tight, worked(), 6, false).clearance, 5);
}

TEST(FocusMetrics, MiddleTrackCentredInTheContent) {
    for (QSizeF area : {QSizeF(1512, 900), QSizeF(1024, 640), QSizeF(2560, 1440)}) {
        for (bool editing : {false, true}) {
            const FocusMetrics m(area, rowStyle(), worked(), 6, editing);
            const QRectF r = m.frame(strip());
            EXPECT_NEAR(r.center().x(), m.size.width() / 2, 1e-9);
            EXPECT_NEAR(r.center().y(), m.size.height() / 2, 1e-9);
            // The middle track covers the scaled row and a clearance either side.
            EXPECT_NEAR(r.height() + 2 * m.grid.gap * m.grid.scale, 120 * m.rowScale + 2 * m.clearance, 1e-9);
        }
    }
}

TEST(FocusMetrics, FramesOfTheBand) {
    const FocusMetrics m(QSizeF(1512, 900), rowStyle(), worked(), 6, false);
    // Board 1239.84 wide, 996 high (4 tracks of 160, 300, 4 gaps of 14), scaled by 0.8: without
    // the glass's margin the outer rows touch the content's edges.
    const double left = m.size.width() / 2 - 0.8 * 1239.84 / 2;
    const double top = 0;
    const QRectF first = m.frame(module(0));
    EXPECT_NEAR(first.x(), left, 1e-9);
    EXPECT_NEAR(first.y(), top, 1e-9);
    // Four columns share 1239.84 points with three gaps of 14, so one column is (1239.84 + 14) / 4
    // - 14 = 299.46, or 239.568 after scaling.
    EXPECT_NEAR(first.width(), 0.8 * ((1239.84 + 14) / 4 - 14), 1e-9);
    EXPECT_NEAR(first.height(), 128, 1e-9);
    const QRectF last = m.frame(module(4, 1, 2, 2));
    EXPECT_NEAR(last.bottom(), 796.8 - top, 1e-9);
    EXPECT_NEAR(last.right(), m.size.width() - left, 1e-9);
}

// Degenerate sizes say so; a factory builds no board from them.
TEST(FocusMetrics, DegenerateSizesAreNotUsable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QSizeF area;
        bool usable;
    };
    const Case cases[] = {
        {QSizeF(1512, 900), true}, {QSizeF(0, 0), false},     {QSizeF(1512, 0), false}, {QSizeF(0, 900), false},
        {QSizeF(-5, 900), false},  {QSizeF(1512, -1), false}, {QSizeF(nan, 900), false}, {QSizeF(1512, inf), false},
    };
    for (bool editing : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.area.width() << " x " << c.area.height() << editing);
            const FocusMetrics m(c.area, rowStyle(), worked(), 6, editing);
            EXPECT_EQ(m.usable(), c.usable);
            // Comparisons with NaN are false, so this also fails if a NaN or infinite area makes
            // the middle track NaN.
            EXPECT_GE(m.grid.tracks[2], 0);
        }
}

}  // namespace
}  // namespace ovinta
