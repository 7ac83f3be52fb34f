/*
 * Checks the rules that turn a Fokus layout into zooms, surface styles, content sizes and click
 * areas, without building an item. The first tests feed plain values to one rule at a time. The
 * click area tests share a layout: FocusMetrics places its tiles, the size of the metrics
 * completes the panel's frame, and clickAreas() answers in the order of the tiles. Its rectangles
 * are in event space with y upwards, while the metrics count y downwards, so the comparison needs
 * a flip.
 */
#include "boards/focus_board_rules.h"
#include "panel/gallery_metrics.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace ovinta {
namespace {

using Tile = GalleryArrangement::Tile;
using Block = GalleryArrangement::Block;

Tile strip() { return Tile(Block::windows(), 0, 2, 4, 1); }

// The tiles keep the order given, and the click area tests address the areas by that index.
GalleryArrangement layoutOf(std::vector<Tile> tiles) {
    GalleryArrangement a;
    a.tiles = std::move(tiles);
    return a;
}

GalleryStyle focusStyle(bool unified) {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::focus;
    FocusOptions o;
    o.unified = unified;
    s.setFocus(o);
    s.setRadius(30);
    return s;
}

TEST(FocusBoardRules, ZoomOfATile) {
    FocusContentSize base(1.1, {{GalleryModule::music, 1.3}, {GalleryModule::files, 2.0}, {GalleryModule::tabs, 0.5}});
    Tile instance(Block::instance(GalleryModule::music, QUuid::createUuid()), 0, 0, 1, 1);
    // Copied before the scale is set, so it stays without one of its own.
    Tile unscaled = instance;
    instance.setContentScale(1.6);
    Tile big = instance;
    big.setContentScale(2.0);
    struct Case {
        const char* name;
        Tile tile;
        double zoom;
    };
    const Case cases[] = {
        {"module with an override", Tile(Block::module(GalleryModule::music), 0, 0, 1, 1), 1.3},
        {"module without one", Tile(Block::module(GalleryModule::quit), 0, 0, 1, 1), 1.1},
        {"override 2.0 held", Tile(Block::module(GalleryModule::files), 0, 0, 1, 1), 1.75},
        {"override 0.5 held", Tile(Block::module(GalleryModule::tabs), 0, 0, 1, 1), 0.75},
        {"instance keeps its own", instance, 1.6},
        {"instance without its own: shared, not the override", unscaled, 1.1},
        {"instance 2.0 held", big, 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Results are held to 0.75 to 1.75. An instance skips the override of its module: without
        // its own scale the music instance gets 1.1, not 1.3.
        EXPECT_DOUBLE_EQ(FocusBoardRules::zoom(c.tile, base), c.zoom);
    }
    EXPECT_DOUBLE_EQ(FocusBoardRules::zoom(Tile(Block::module(GalleryModule::quit), 0, 0, 1, 1), FocusContentSize(0.2)),
                     0.75);
}

TEST(FocusBoardRules, SurfacesAndInsets) {
    GalleryStyle s = focusStyle(false);
    s.setAutomaticCorners(true);
    const GalleryStyle module = FocusBoardRules::moduleStyle(s);
    const GalleryStyle backing = FocusBoardRules::backing(s);
    EXPECT_DOUBLE_EQ(module.radius(), s.sectionRadius());
    // Both styles carry a fixed radius and drop the automatic corners that `s` has on; the backing
    // is 18 points rounder than the modules on it.
    EXPECT_DOUBLE_EQ(backing.radius(), s.sectionRadius() + 18);
    EXPECT_FALSE(module.automaticCorners());
    EXPECT_FALSE(backing.automaticCorners());

    EXPECT_DOUBLE_EQ(FocusBoardRules::inset(8), 16);
    // 21 is three quarters of 28; three quarters of 8 would be just 6, and 16 comes out instead.
    EXPECT_DOUBLE_EQ(FocusBoardRules::inset(28), 21);
    // A larger zoom lays the content out smaller, then grows it.
    EXPECT_EQ(FocusBoardRules::contentArea(QSizeF(200, 132), 8, 1), QSizeF(168, 100));
    // An inset of 16 on each side leaves 168 by 100, which 1.25 divides to 134.4 by 80. In 20 by
    // 10 the insets leave nothing, so 1 point is taken before dividing by 0.75.
    EXPECT_EQ(FocusBoardRules::contentArea(QSizeF(200, 132), 8, 1.25), QSizeF(134.4, 80));
    EXPECT_EQ(FocusBoardRules::contentArea(QSizeF(20, 10), 8, 0.75), QSizeF(1 / 0.75, 1 / 0.75));
}

TEST(FocusBoardRules, MenuOnlyLiveOutsideTheEditor) {
    EXPECT_TRUE(FocusBoardRules::offersMenu(false, false));
    EXPECT_FALSE(FocusBoardRules::offersMenu(true, false));
    EXPECT_FALSE(FocusBoardRules::offersMenu(false, true));
    EXPECT_FALSE(FocusBoardRules::offersMenu(true, true));
}

class FocusClickAreas : public ::testing::Test {
protected:
    // Two tiles above the row, one below; a gap of 14 between the upper two.
    GalleryArrangement layout = layoutOf({Tile(Block::module(GalleryModule::music), 0, 0, 2, 2), strip(),
                                          Tile(Block::module(GalleryModule::files), 2, 1, 2, 1),
                                          Tile(Block::module(GalleryModule::quit), 1, 3, 2, 1)});
    // Just the origin counts; panelFrame() takes the size from the metrics.
    const QRectF frame{100, 50, 0, 0};

    FocusMetrics metrics(const GalleryStyle& s, const GalleryArrangement& a) const {
        return FocusMetrics(QSizeF(1512, 900), s, a, 6, false);
    }
    QRectF panelFrame(const FocusMetrics& m) const { return QRectF(frame.topLeft(), m.size); }
};

TEST_F(FocusClickAreas, UnifiedIsTheFrame) {
    const GalleryStyle s = focusStyle(true);
    const FocusMetrics m = metrics(s, layout);
    const QRectF f = panelFrame(m);
    EXPECT_EQ(FocusBoardRules::clickAreas(m, s, 6, StripMode::circular, f), std::vector<QRectF>{f});
}

TEST_F(FocusClickAreas, SeparateIsOneRectanglePerTileAndNoneInTheGaps) {
    const GalleryStyle s = focusStyle(false);
    const FocusMetrics m = metrics(s, layout);
    const QRectF f = panelFrame(m);
    const auto areas = FocusBoardRules::clickAreas(m, s, 6, StripMode::circular, f);
    ASSERT_EQ(areas.size(), layout.tiles.size());
    // Content (y down) to event space (y up) for the frame.
    auto toEvent = [&](const QRectF& r) {
        // top() is the smaller y, which is the lower edge here: in a frame at 50 with height 400,
        // content from 0 to 100 comes to lie from 50 + 400 − 100 = 350 up to 450.
        return QRectF(f.left() + r.left(), f.top() + f.height() - r.bottom(), r.width(), r.height());
    };
    for (std::size_t i = 0; i < layout.tiles.size(); ++i) {
        // The window tile's area is the row itself, not its grid frame; it is checked below.
        if (layout.tiles[i].id.isWindows()) continue;
        SCOPED_TRACE(i);
        const QRectF expected = toEvent(m.frame(layout.tiles[i]));
        EXPECT_NEAR(areas[i].left(), expected.left(), 1e-9);
        EXPECT_NEAR(areas[i].top(), expected.top(), 1e-9);
        EXPECT_NEAR(areas[i].width(), expected.width(), 1e-9);
        EXPECT_NEAR(areas[i].height(), expected.height(), 1e-9);
    }
    // The window tile is the scaled row, centred on the frame.
    const QSizeF row = GalleryMetrics(s, 6, m.rowArea, StripMode::circular).size * m.rowScale;
    EXPECT_NEAR(areas[1].center().x(), f.center().x(), 1e-9);
    EXPECT_NEAR(areas[1].center().y(), f.center().y(), 1e-9);
    EXPECT_NEAR(areas[1].width(), row.width(), 1e-9);
    EXPECT_NEAR(areas[1].height(), row.height(), 1e-9);
    EXPECT_EQ(FocusBoardRules::rowFrame(m, s, 6, StripMode::circular).size(), row);

    // The gap between the two upper tiles, the band beside the row and the corner below the
    // row are outside every area.
    const QRectF music = areas[0], files = areas[2];
    // Taken at the height of files, which is one row high while music spans two, so both tiles are
    // neighbours of the point.
    const QPointF gap((music.right() + files.left()) / 2, files.center().y());
    const QPointF besideRow(f.left() + 2, f.center().y());
    // The lowest tile covers columns 1 and 2, which leaves the corner under column 0 open.
    const QPointF corner(f.left() + 2, f.top() + 2);
    for (QPointF p : {gap, besideRow, corner})
        for (const auto& a : areas) EXPECT_FALSE(a.contains(p)) << p.x() << "," << p.y();
    EXPECT_GT(files.left(), music.right());
    // The upper tiles lie above the row in event space.
    EXPECT_GT(music.top(), areas[1].bottom());
    // With y upwards bottom() is the upper edge, so the tile below the row must end before the row
    // begins.
    EXPECT_LT(areas[3].bottom(), areas[1].top());
}

TEST_F(FocusClickAreas, AnEmptyLayoutHasNone) {
    const GalleryStyle s = focusStyle(false);
    const FocusMetrics m = metrics(s, GalleryArrangement());
    // Six items are counted, but without a window tile the row gets no area either.
    EXPECT_TRUE(FocusBoardRules::clickAreas(m, s, 6, StripMode::circular, panelFrame(m)).empty());
}

}  // namespace
}  // namespace ovinta
