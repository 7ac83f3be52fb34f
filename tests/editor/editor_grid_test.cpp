// The editing grid's layout and press handling over real editors: conversion of pointer travel to
// cells, the preview while dragging, what each card shows, and what a release commits.
#include "editor/editor_grid_gesture.h"
#include "editor/editor_grid_layout.h"
#include "editor_fixture.h"

namespace ovinta::test {
namespace {

using Edit = GalleryArrangement::Edit;
using Grid = EditorGridLayout;

// The pitch gridMetrics gives at scale 1: 400 less three gaps of 8 leaves four cells of 94, and 94
// + 8 = 102.
constexpr double column = 102;
// A track of 100 and its gap of 8; the taller window track is not counted in it.
constexpr double row = 108;

// EditorGridGesture takes a press, moves and a release, and its layout(m) gives the board as it
// looks at that moment; the editor changes on release. An EditorGridLayout can also be built
// directly from an arrangement and a selection, which the tests do for a board at rest.
class EditorGridTest : public EditorTest {
protected:
    // Presses `id` at a point inside it, drags by `by` and releases.
    void dragBy(GalleryEditor& e, const GalleryGridMetrics& m, const Block& id, Edit edit, QPointF by) {
        // The tile is named in the press rather than found from the point, so only the distance
        // from the start matters.
        EditorGridGesture g(e);
        const QPointF start(10, 10);
        g.press(id, edit, start);
        g.move(m, start + by);
        g.release(m, start + by);
    }

    Block files = module(GalleryModule::files);
    Block music = module(GalleryModule::music);
    Block tabs = module(GalleryModule::tabs);
};

// Travel of 3 across and 2 down is about 3.6 points and stays a click; 4 points make a drag. A
// click selects the tile on release and leaves no history step.
TEST_F(EditorGridTest, APressThatTravelsUnderTheThresholdStartsNoDragAndSelectsOnRelease) {
    GalleryEditor& e = galleri(small());
    const auto m = gridMetrics(0);
    EditorGridGesture g(e);
    g.press(music, Edit::move, QPointF(250, 200));
    EXPECT_FALSE(g.move(m, QPointF(253, 202)));
    EXPECT_FALSE(g.drag());
    const GalleryArrangement before = e.layout();
    g.release(m, QPointF(253, 202));
    EXPECT_EQ(e.selection(), music);
    EXPECT_EQ(e.layout(), before);
    EXPECT_FALSE(e.canUndo());

    // Reaching the threshold starts it.
    g.press(music, Edit::move, QPointF(250, 200));
    EXPECT_TRUE(g.move(m, QPointF(254, 200)));
    ASSERT_TRUE(g.drag());
    // The travel counts from the press, so the 4 points spent on reaching the threshold are part
    // of it.
    EXPECT_EQ(g.drag()->translation, QSizeF(4, 0));
}

TEST_F(EditorGridTest, HorizontalTravelRoundsToWholeColumnsHalvesAwayFromZero) {
    // The reference is not needed, since the loop reads the layout through the fixture's editor.
    galleri(small());
    const auto m = gridMetrics(0);
    const struct {
        double pitches;
        qint64 dx;
    } cases[] = {{0.5, 1}, {-0.5, -1}, {0.49, 0}, {-0.49, 0}, {1.5, 2}, {-2.51, -3}};
    for (const auto& c : cases) {
        // convert rounds the travel without stopping at the edge: files is on column 0, yet -2.51
        // columns gives -3. Half a column, 51 points, already counts as one.
        const auto d = Grid::convert(m, editor->layout(), files, Edit::move, QSizeF(c.pitches * column, 0));
        EXPECT_EQ(d.dx, c.dx) << c.pitches;
        EXPECT_EQ(d.dy, 0) << c.pitches;
    }
}

TEST_F(EditorGridTest, ACardDraggedPastTheEdgeStaysInsideWithTheOutlineAtTheNearestAcceptedPlace) {
    GalleryEditor& e = galleri(small());
    const auto m = gridMetrics(0);
    EditorGridGesture g(e);
    g.press(music, Edit::move, QPointF(300, 200));
    g.move(m, QPointF(300 + 5 * column, 200 + 9 * row));
    // Cards are pointers into the layout they came from, so it is kept in a variable while they
    // are read.
    const Grid layout = g.layout(m);
    const Grid::Card* card = layout.card(music);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->outline);
    EXPECT_EQ(card->level, 2);
    // Columns 2-3 already, the bottom row at most: the outline lands on row 4.
    EXPECT_EQ(card->tile.x, 2);
    EXPECT_EQ(card->tile.y, 4);
    // The box is the outline's place on the grid, whereas position below is where the dragged card
    // itself is drawn.
    EXPECT_EQ(card->box, m.rect(card->tile, 0));
    // The card is held against the right edge: two columns are 196 wide, so it stops at 400 - 196
    // = 204 however far the pointer goes.
    EXPECT_DOUBLE_EQ(card->position.x(), m.width - card->box.width());
    EXPECT_DOUBLE_EQ(card->position.y(), layout.height() - card->box.height());
    // Far past the left edge: the card stops at it, the outline on column 0 (files pushed aside).
    g.move(m, QPointF(300 - 6 * column, 200));
    const Grid later = g.layout(m);
    const Grid::Card* back = later.card(music);
    EXPECT_DOUBLE_EQ(back->position.x(), 0);
    EXPECT_EQ(back->tile.x, 0);
    // Travel is measured from the press and not from the previous move, so the nine rows down are
    // gone and the tile is back on row 1.
    EXPECT_EQ(back->tile.y, 1);
}

// Resizes of one tile on a roomy board: each edit and travel against the size it leaves.
TEST_F(EditorGridTest, HandlesResizeWithinTheGridAndTheirLimits) {
    const auto m = gridMetrics(0);
    // Sizes stay within one cell and the edge of the board. A width of 1 pulled left stays 1, and
    // a tile on row 4 cannot grow down. 1.6 columns round to 2, taking width 1 to 3, and a corner
    // pulled five columns right from width 2 still stops at 4.
    const struct {
        const char* name;
        Tile tile;
        Edit edit;
        QPointF by;
        qint64 x, y, width, height;
    } cases[] = {
        {"narrow tile's width handle leftwards", Tile(module(GalleryModule::tabs), 1, 1, 1, 1), Edit::width,
         {-2 * column, 0}, 1, 1, 1, 1},
        {"height handle on the bottom row downwards", Tile(module(GalleryModule::tabs), 0, 4, 1, 1), Edit::height,
         {0, 2 * row}, 0, 4, 1, 1},
        {"width handle grows by whole columns", Tile(module(GalleryModule::tabs), 0, 1, 1, 1), Edit::width,
         {1.6 * column, 0}, 0, 1, 3, 1},
        {"corner up one row and right two columns", Tile(module(GalleryModule::tabs), 0, 1, 2, 2), Edit::corner,
         {2 * column, -row}, 0, 1, 4, 1},
        {"corner further right changes nothing more", Tile(module(GalleryModule::tabs), 0, 1, 2, 2), Edit::corner,
         {5 * column, -row}, 0, 1, 4, 1},
    };
    for (const auto& c : cases) {
        GalleryEditor& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), c.tile});
        dragBy(e, m, tabs, c.edit, c.by);
        const Tile* t = e.layout().tile(tabs);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->x, c.x) << c.name;
        EXPECT_EQ(t->y, c.y) << c.name;
        EXPECT_EQ(t->width, c.width) << c.name;
        EXPECT_EQ(t->height, c.height) << c.name;
        // The release selects the tile even when the drag left its size as it was.
        EXPECT_EQ(e.selection(), tabs) << c.name;
    }
}

TEST_F(EditorGridTest, TheGalleriStripHasAWholeRowChipNoHandlesAndMovesOnlyByRows) {
    GalleryEditor& e = galleri(small());
    e.setSelection(Block::windows());
    const auto m = gridMetrics(0);
    // Without a drag this is the board at rest, with the strip selected.
    const Grid layout(m, e.layout(), e.selection(), false, std::nullopt);
    const Grid::Card* strip = layout.card(Block::windows());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->chip, "Hel rad");
    EXPECT_FALSE(strip->grabBar);
    EXPECT_TRUE(strip->emphasized);
    EXPECT_TRUE(strip->handles.empty());
    EXPECT_EQ(strip->accessibleName, "Vinduer");

    const GalleryArrangement before = e.layout();
    // The strip fills its row, so sideways travel has no effect on it.
    dragBy(e, m, Block::windows(), Edit::move, {2 * column, 0});
    EXPECT_EQ(e.layout(), before);
    // The drag of 162 points is one and a half rows and counts as two, so the strip goes from row
    // 0 to row 2.
    dragBy(e, m, Block::windows(), Edit::move, {0, 1.5 * row});
    EXPECT_EQ(e.layout().windowRow(), 2);
}

TEST_F(EditorGridTest, FokusHasNoStripCardNoGuidesOnTheWindowRowAndRefusesResizesThatShiftIt) {
    GalleryEditor& e = fokus({Tile(module(GalleryModule::files), 0, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1),
                              Tile(module(GalleryModule::music), 2, 1, 1, 1)});
    const auto m = gridMetrics(2);
    const Grid layout(m, e.layout(), e.selection(), true, std::nullopt);
    EXPECT_FALSE(layout.card(Block::windows()));
    // Files and music have cards; the window tile has none on Fokus.
    EXPECT_EQ(layout.cards().size(), 2u);
    // Four columns on the four rows other than the window row.
    EXPECT_EQ(layout.guides().size(), 16u);
    const QRectF windowTrack = m.rect(Tile(Block::windows(), 0, 2, 4, 1), 2);
    for (const QRectF& g : layout.guides()) EXPECT_FALSE(g.intersects(windowTrack)) << g.y();

    // The files tile's bottom edge pulled onto the window row would push the strip.
    const GalleryArrangement before = e.layout();
    // Height 2 would make files cover rows 1 and 2, and the window tile has to stay on row 2, so
    // the commit is refused.
    dragBy(e, m, files, Edit::height, {0, row});
    EXPECT_EQ(e.layout(), before);
    EXPECT_EQ(e.selection(), files);
}

TEST_F(EditorGridTest, WhileATileIsDraggedTheSelectedOtherLosesEmphasisAndHandles) {
    GalleryEditor& e = galleri(small());
    e.setSelection(music);
    const auto m = gridMetrics(0);
    const Grid idle(m, e.layout(), e.selection(), false, std::nullopt);
    EXPECT_TRUE(idle.card(music)->emphasized);
    // One handle each for width, height and corner.
    EXPECT_EQ(idle.card(music)->handles.size(), 3u);
    EXPECT_EQ(idle.card(music)->level, 1);
    EXPECT_FALSE(idle.card(files)->emphasized);
    EXPECT_TRUE(idle.card(files)->handles.empty());

    EditorGridGesture g(e);
    g.press(files, Edit::move, QPointF(50, 150));
    g.move(m, QPointF(50, 150 + row));
    const Grid dragging = g.layout(m);
    EXPECT_FALSE(dragging.card(music)->emphasized);
    EXPECT_TRUE(dragging.card(music)->handles.empty());
    // Music is still the selected tile and keeps level 1, while the dragged tile lies above it on
    // level 2.
    EXPECT_EQ(dragging.card(music)->level, 1);
    EXPECT_TRUE(dragging.card(files)->emphasized);
    EXPECT_EQ(dragging.card(files)->handles.size(), 3u);
    EXPECT_EQ(dragging.card(files)->level, 2);
}

TEST_F(EditorGridTest, ARefusedCommitLeavesTheLayoutAndSelectsTheDraggedTile) {
    GalleryEditor& e = galleri(small());
    // Music is selected first so that the change to files shows. Selecting is no history step, so
    // undo stays off.
    e.setSelection(music);
    const auto m = gridMetrics(0);
    const GalleryArrangement before = e.layout();
    // Straight up onto the strip's row: a module tile never lands there.
    dragBy(e, m, files, Edit::move, {0, -row});
    EXPECT_EQ(e.layout(), before);
    EXPECT_EQ(e.selection(), files);
    EXPECT_FALSE(e.canUndo());
}

// Files moves from column 0 to column 2, where music is, and the preview shows music on column 0
// in return. The editor's own layout keeps files on column 0 until the release.
TEST_F(EditorGridTest, APushedTileIsPreviewedInItsNewPlaceAndOnlyTheReleaseCommits) {
    GalleryEditor& e = galleri(small());
    const auto m = gridMetrics(0);
    EditorGridGesture g(e);
    g.press(files, Edit::move, QPointF(50, 150));
    g.move(m, QPointF(50 + 2 * column, 150));
    const Grid preview = g.layout(m);
    EXPECT_EQ(preview.card(files)->tile.x, 2);
    EXPECT_EQ(preview.card(music)->tile.x, 0);
    EXPECT_FALSE(preview.card(music)->active);
    EXPECT_EQ(e.layout().tile(files)->x, 0);
    g.release(m, QPointF(50 + 2 * column, 150));
    EXPECT_EQ(e.layout().tile(files)->x, 2);
    EXPECT_EQ(e.layout().tile(music)->x, 0);
    EXPECT_TRUE(e.canUndo());
}

TEST_F(EditorGridTest, HeadersAccessibilityAndControlScale) {
    GalleryEditor& e = fokus({Tile(module(GalleryModule::files), 0, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1),
                              Tile(module(GalleryModule::music), 2, 1, 2, 1), Tile(module(GalleryModule::tabs), 0, 3, 1, 2)});
    e.setSelection(files);
    const Grid layout(gridMetrics(2, 0.5), e.layout(), e.selection(), true, std::nullopt);
    // Controls grow as the board shrinks, by 1 / scale, but 1 / 0.5 = 2 is held at 1.8.
    EXPECT_DOUBLE_EQ(layout.scale(), 1.8);
    const Grid::Card* f = layout.card(files);
    EXPECT_FALSE(f->grabBar);
    EXPECT_EQ(f->chip, "2 × 1");
    EXPECT_EQ(f->accessibleName, "Filer og mapper");
    EXPECT_EQ(f->accessibleValue, "2 × 1");
    // The handles sit 6 and 15 scaled points in from the edges.
    ASSERT_EQ(f->handles.size(), 3u);
    // Centres are measured from the card's own top left corner, so its place on the board does not
    // enter. The width handle is 6 × 1.8 = 10.8 in from the right edge, halfway down.
    EXPECT_EQ(f->handles[0].centre, QPointF(f->box.width() - 6 * 1.8, f->box.height() / 2));
    // The corner handle is last, 15 × 1.8 = 27 in from both edges.
    EXPECT_EQ(f->handles[2].centre, QPointF(f->box.width() - 27, f->box.height() - 27));
    // Music is the same size as the selected files tile but has a grab bar.
    EXPECT_TRUE(layout.card(music)->grabBar);
    EXPECT_TRUE(layout.card(tabs)->grabBar);
    EXPECT_EQ(layout.card(tabs)->accessibleValue, "1 × 2");

    // A board shown larger than its points keeps the controls at their own size.
    EXPECT_DOUBLE_EQ(Grid::controlScale(2), 0.5);
    EXPECT_DOUBLE_EQ(Grid::controlScale(0.8), 1.25);
    EXPECT_DOUBLE_EQ(Grid::guideOpacity(true), 0.95);
    EXPECT_DOUBLE_EQ(Grid::borderOpacity(true), 0.95);
    EXPECT_DOUBLE_EQ(Grid::guideOpacity(false), 0.55);
}

TEST_F(EditorGridTest, AGuideCellHolds45DotsSpreadOverIt) {
    const QRectF cell(10, 20, 100, 60);
    const auto dots = Grid::dots(cell);
    ASSERT_EQ(dots.size(), 45u);
    // The cell runs from (10, 20) to (110, 80), so the first and last dots lie 10 in from their
    // nearest edges.
    EXPECT_EQ(dots.front(), QPointF(20, 30));
    EXPECT_EQ(dots.back(), QPointF(100, 70));
    // Index 22 has 22 dots on either side of it, so an even spread puts it at the centre, (60,
    // 50).
    EXPECT_EQ(dots[22], cell.center());
}

}  // namespace
}  // namespace ovinta::test
