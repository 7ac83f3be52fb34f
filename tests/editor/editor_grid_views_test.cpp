// The editing grid, toolbar, inspector and Fokus content-size control as items in a scene over
// real editors: pointer routing through a scaled host, inert module content, the glide of pushed
// cards, and what the bars' controls do.
#include "editor/editor_spring.h"
#include "editor/views/board_edit_tools.h"
#include "editor/views/editor_button_item.h"
#include "editor/views/editor_dimming_control.h"
#include "editor/views/editor_stepper_item.h"
#include "editor/views/focus_content_slider.h"
#include "editor/views/gallery_edit_inspector.h"
#include "editor/views/gallery_edit_toolbar.h"
#include "editor/views/gallery_editor_grid.h"
#include "editor_fixture.h"
#include "panel/views/container_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

namespace ovinta::test {
namespace {

using Edit = GalleryArrangement::Edit;

// The distance in grid points from one column's left edge to the next at the metrics used here, so
// a card in column 2 has its frame at x = 204.
constexpr double column = 102;

// A content item that would take clicks if the grid let it.
class ClickableContent final : public QGraphicsObject {
public:
    // The caller's counter is held by reference, so it must outlive the item.
    ClickableContent(QSizeF size, int& presses, QGraphicsItem* parent)
        : QGraphicsObject(parent), size_(size), presses_(presses) {
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptHoverEvents(true);
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->fillRect(boundingRect().adjusted(12, 30, -12, -12), QColor(210, 210, 215));
    }

protected:
    // The event is not ignored and so stays accepted: a press that got this far would be counted
    // here and would not travel on to the card beneath.
    void mousePressEvent(QGraphicsSceneMouseEvent*) override { ++presses_; }

private:
    QSizeF size_;
    int& presses_;
};

// The scene is a member of this class, so it is destroyed, with the items it owns, before anything
// the EditorTest base holds.
class GridViewsTest : public EditorTest {
protected:
    // Events go to the scene and not to an item, so the scene's own hit testing and mouse grab
    // decide who receives them. sendEvent returns after delivery, which lets a test check the
    // result on its next line.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        // There is no view to fill this in, so the event is given the point of the last press by
        // hand.
        e.setButtonDownScenePos(Qt::LeftButton, pressedAt);
        e.setButtons(buttons);
        // As with real Qt events, a move names no button of its own and tells through buttons()
        // which one is held.
        e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        QCoreApplication::sendEvent(&scene, &e);
    }
    void press(QPointF at) {
        // Stored before sending, because send already reads it for the press itself.
        pressedAt = at;
        send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    }
    void moveTo(QPointF at) { send(QEvent::GraphicsSceneMouseMove, at, Qt::LeftButton); }
    // buttons() tells what is still down after the event, so releasing the one held button leaves
    // none.
    void release(QPointF at) { send(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton); }
    // Goes by way of the midpoint, so the receiver sees two moves: a drag of 108 down arrives as
    // 54 and then 108.
    void drag(QPointF from, QPointF to) {
        press(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        release(to);
    }

    // The grid under a host drawn at `hostScale`.
    GalleryEditorGrid* makeGrid(GalleryEditor& e, const GalleryGridMetrics& m, double hostScale = 1,
                                bool reduceMotion = false, ColorScheme scheme = ColorScheme::light) {
        // The scene owns the host and the host owns the grid built below, so deleting the host
        // takes the grid with it.
        host = new ContainerItem();
        host->setScale(hostScale);
        // Off the origin, so scene coordinates differ from the grid's even at scale 1.
        host->setPos(20, 30);
        scene.addItem(host);
        GalleryEditorGrid::Look look;
        look.radius = 14;
        look.scheme = scheme;
        look.reduceMotion = reduceMotion;
        GalleryEditorGrid::Hooks hooks;
        // Stands in for the real module content with an item that wants clicks. It is parented to
        // the item the grid passes in, which then owns it.
        hooks.content = [this](const Tile&, QSizeF size, QGraphicsItem* parent) -> QGraphicsObject* {
            return new ClickableContent(size, contentPresses, parent);
        };
        // Notes each call, so a test can count the cards offered as drop targets, and checks that
        // the radius is the one set in the look above.
        hooks.cardFileDrop = [this](GalleryEditor&, GalleryEditorCard&, const Block& block, double radius) {
            dropTargets.push_back(block);
            EXPECT_DOUBLE_EQ(radius, 14);
        };
        return new GalleryEditorGrid(e, m, look, std::move(hooks), host);
    }
    // A point of the tile's card in scene coordinates.
    QPointF inside(GalleryEditorGrid* grid, const Block& id, QPointF offset = {40, 60}) {
        // The offset is in grid points and mapToScene applies the host's scale: at 0.5 the default
        // (40, 60) lies (20, 30) scene units from the card's corner. The tile must have a card in
        // the layout, as the result of card() is dereferenced.
        return grid->mapToScene(grid->layout().card(id)->box.topLeft() + offset);
    }
    void screenshot(const char* name) {
        const QRectF bounds = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
        // Twice the size in each direction, matched by the painter's scale below, so the target
        // rectangle can still be given in scene units.
        QImage image((bounds.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(236, 236, 240));
        QPainter p(&image);
        p.scale(2, 2);
        scene.render(&p, QRectF(QPointF(0, 0), bounds.size()), bounds);
        // Painting has to be finished before the image is saved.
        p.end();
        QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
        dir.mkpath(QStringLiteral("screenshots/editor"));
        image.save(dir.absoluteFilePath(QStringLiteral("screenshots/editor/%1.png").arg(QString::fromUtf8(name))));
    }

    QGraphicsScene scene;
    ContainerItem* host = nullptr;
    QPointF pressedAt;
    int contentPresses = 0;
    std::vector<Block> dropTargets;
    Block files = module(GalleryModule::files);
    Block music = module(GalleryModule::music);
};

TEST_F(GridViewsTest, DragsAreMeasuredInTheGridsOwnPointsWhateverTheHostsScale) {
    for (double hostScale : {0.5, 2.0}) {
        SCOPED_TRACE(hostScale);
        GalleryEditor& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), Tile(files, 0, 1, 1, 1)});
        // The metrics get the same scale as the host, so grid points mean the same in both passes.
        GalleryEditorGrid* grid = makeGrid(e, gridMetrics(0, hostScale), hostScale);
        const QPointF start = inside(grid, files);
        // 3 grid points: still a press.
        press(start);
        moveTo(start + QPointF(3 * hostScale, 0));
        // The 3 points are 1.5 scene units at scale 0.5 and 6 at scale 2, and neither may start a
        // drag.
        EXPECT_FALSE(grid->gesture().drag());
        // Half a column in grid points moves one column.
        moveTo(start + QPointF(0.5 * column * hostScale, 0));
        ASSERT_TRUE(grid->gesture().drag());
        // 51 of 102 points is exactly half a column, and the half rounds up to a whole step. In
        // scene units that is 25.5 in the first pass and 102 in the second.
        EXPECT_EQ(grid->gesture().drag()->dx, 1);
        release(start + QPointF(0.5 * column * hostScale, 0));
        EXPECT_EQ(e.layout().tile(files)->x, 1);
        EXPECT_EQ(e.selection(), files);
        // Clears the spot before the next pass builds another grid there. Otherwise two grids
        // would lie over each other and the press could land on the old one.
        delete host;
    }
}

TEST_F(GridViewsTest, ModuleContentIsInertAndACardIsReadAsAButtonOfItsTile) {
    GalleryEditor& e = galleri(small());
    GalleryEditorGrid* grid = makeGrid(e, gridMetrics(0));
    // In a gallery edit the window strip has a card too, so the three tiles give three cards and
    // three drop targets. On Fokus it has none, as the last test here shows.
    EXPECT_EQ(grid->cards().size(), 3u);
    EXPECT_EQ(dropTargets.size(), 3u);
    // The guides cover the grid, so they must let presses through to the cards.
    EXPECT_EQ(grid->guides()->acceptedMouseButtons(), Qt::NoButton);
    const QPointF at = inside(grid, music);
    press(at);
    release(at);
    // The content accepts the left button, so a count of 0 means that the grid made it inert and
    // the press went to the card.
    EXPECT_EQ(contentPresses, 0);
    // Opening selects the files tile, so this selection can only come from the click.
    EXPECT_EQ(e.selection(), music);
    const GalleryEditorCard* card = grid->card(music);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->accessibleName(), "Musikk");
    EXPECT_EQ(card->accessibleValue(), "2 × 1");
    EXPECT_TRUE(card->accessibleSelected());
    EXPECT_EQ(card->handles().size(), 3u);
    EXPECT_DOUBLE_EQ(card->zValue(), 1);
    screenshot("grid-selected");
}

TEST_F(GridViewsTest, AHandlePressResizesInsteadOfMoving) {
    GalleryEditor& e = galleri(small());
    // Selected before the grid is built, so the card has its handles from the start.
    e.setSelection(files);
    GalleryEditorGrid* grid = makeGrid(e, gridMetrics(0));
    GalleryEditorCard* card = grid->card(files);
    ASSERT_EQ(card->handles().size(), 3u);
    // The bottom-edge handle, one row pitch down.
    QGraphicsObject* bottom = card->handles()[1];
    const QPointF at = bottom->mapToScene(QPointF(0, 0));
    // At host scale 1 a scene unit is a grid point, so 108 is one row and the height goes from 1
    // to 2. The unchanged y below tells a resize from a move.
    drag(at, at + QPointF(0, 108));
    EXPECT_EQ(e.layout().tile(files)->height, 2);
    EXPECT_EQ(e.layout().tile(files)->y, 1);
}

TEST_F(GridViewsTest, PushedCardsGlideOnTheSpringWhileTheDraggedOneFollowsThePointer) {
    GalleryEditor& e = galleri(small());
    GalleryEditorGrid* grid = makeGrid(e, gridMetrics(0));
    const QPointF start = inside(grid, files);
    press(start);
    // A short first move gets the drag going before the long one that pushes the other card.
    moveTo(start + QPointF(5, 0));
    moveTo(start + QPointF(2 * column, 0));
    GalleryEditorCard* dragged = grid->card(files);
    GalleryEditorCard* pushed = grid->card(music);
    // The dragged card is placed straight under the pointer. An animation on it would lag behind
    // the hand.
    EXPECT_FALSE(dragged->glide());
    EXPECT_DOUBLE_EQ(dragged->frame().x(), 2 * column);
    EXPECT_TRUE(grid->outline()->isVisible());
    ASSERT_TRUE(pushed->glide());
    // Paused at once so that real time plays no part, and the test sets the animation's time by
    // hand.
    pushed->glide()->pause();
    // The spring counts in seconds and the animation in whole milliseconds. Rounding up keeps the
    // animation from ending before the spring has settled.
    EXPECT_EQ(pushed->glide()->duration(), int(std::ceil(EditorSpring::duration() * 1000)));
    // No time has passed, so the pushed card still stands at its old column, 204 points in,
    // although its target is already 0.
    EXPECT_DOUBLE_EQ(pushed->frame().x(), 2 * column);
    pushed->glide()->setCurrentTime(pushed->glide()->duration() / 4);
    const double quarter = pushed->frame().x();
    EXPECT_LT(quarter, 2 * column);
    EXPECT_GT(quarter, 0);
    screenshot("grid-drag");
    pushed->glide()->setCurrentTime(pushed->glide()->duration());
    // Exact equality holds because the easing ends at precisely 1, which the spring test below
    // checks.
    EXPECT_DOUBLE_EQ(pushed->frame().x(), 0);
    release(start + QPointF(2 * column, 0));
    EXPECT_EQ(e.layout().tile(music)->x, 0);
}

TEST_F(GridViewsTest, ReduceMotionJumps) {
    GalleryEditor& e = galleri(small());
    GalleryEditorGrid* grid = makeGrid(e, gridMetrics(0), 1, true, ColorScheme::dark);
    const QPointF start = inside(grid, files);
    press(start);
    // One move both starts the drag and pushes the music card, which must then be in place without
    // any time passing.
    moveTo(start + QPointF(2 * column, 0));
    EXPECT_FALSE(grid->card(music)->glide());
    EXPECT_DOUBLE_EQ(grid->card(music)->frame().x(), 0);
    release(start + QPointF(2 * column, 0));
}

TEST_F(GridViewsTest, TheSpringSettlesWithoutOvershootingFar) {
    EXPECT_DOUBLE_EQ(EditorSpring::eased(0), 0);
    // A card lands exactly on its frame only if the easing ends at exactly 1, whereas the raw
    // spring, checked next, is merely close to 1 at its duration.
    EXPECT_DOUBLE_EQ(EditorSpring::eased(1), 1);
    EXPECT_NEAR(EditorSpring::progress(EditorSpring::duration()), 1, 1e-3);
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EditorSpring::eased(i / 100.0));
    // The spring does swing past its target, but by less than 1 %: a card gliding 204 points
    // overshoots by about 2 at most.
    EXPECT_GT(peak, 1);
    EXPECT_LT(peak, 1.01);
}

class BarsViewsTest : public GridViewsTest {
protected:
    void click(QGraphicsObject* item) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(item);
        const QPointF at = item->mapToScene(item->boundingRect().center());
        press(at);
        release(at);
    }
};

TEST_F(BarsViewsTest, TheToolbarsButtonsFollowTheHistoryAndFinishTheEdit) {
    GalleryEditor& e = galleri(small());
    std::vector<bool> finished;
    auto* toolbar = new GalleryEditToolbar(e, [&finished](bool save) { finished.push_back(save); }, QSizeF(1000, 42), 7,
                                           ColorScheme::light);
    scene.addItem(toolbar);
    EXPECT_FALSE(toolbar->undoButton()->isEnabled());
    EXPECT_FALSE(toolbar->redoButton()->isEnabled());
    EXPECT_EQ(toolbar->undoButton()->toolTip(), "Angre (⌘Z)");
    e.setSelection(files);
    // nudged only works out the layout; the commit is what makes the undo step.
    e.commit(e.nudged(0, 1));
    EXPECT_TRUE(toolbar->undoButton()->isEnabled());
    click(toolbar->undoButton());
    EXPECT_FALSE(toolbar->undoButton()->isEnabled());
    EXPECT_TRUE(toolbar->redoButton()->isEnabled());
    click(toolbar->cancelButton());
    click(toolbar->saveButton());
    // Cancel reports false and save true, in the order they were clicked.
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
    // The controls keep inside the row, right-aligned to its padding.
    EXPECT_DOUBLE_EQ(toolbar->saveButton()->pos().x() + toolbar->saveButton()->size().width(), 1000 - 7);
    EXPECT_GT(toolbar->dimmingControl()->pos().x(), 0);
    screenshot("toolbar");
}

TEST_F(BarsViewsTest, TheInspectorsControlsCommitTheirTargets) {
    GalleryEditor& e = galleri(small());
    e.setSelection(files);
    auto* inspector = new GalleryEditInspector(e, QSizeF(1000, 42), 7, ColorScheme::light);
    scene.addItem(inspector);
    ASSERT_TRUE(inspector->configureButton());
    ASSERT_EQ(inspector->arrows().size(), 4u);
    // The order is fixed by position: index 1 is up and index 2, used next, is down.
    EXPECT_FALSE(inspector->arrows()[1]->isEnabled());  // up: the strip is above
    click(inspector->arrows()[2]);
    EXPECT_EQ(e.layout().tile(files)->y, 2);
    // Rebuilt after the change: the height stepper grows the tile.
    EditorStepperItem* height = inspector->heightStepper();
    ASSERT_TRUE(height);
    const QPointF plus = height->mapToScene(height->increaseRect().center());
    press(plus);
    release(plus);
    EXPECT_EQ(e.layout().tile(files)->height, 2);
    EXPECT_TRUE(inspector->hideButton()->title().size() > 0);
    // The content size belongs to Fokus, so a gallery edit gets no slider.
    EXPECT_FALSE(inspector->contentSlider());
    EXPECT_TRUE(inspector->resetButton()->isEnabled());
    EXPECT_FALSE(inspector->resetButton()->title().isEmpty());
    screenshot("inspector");
    click(inspector->configureButton());
    EXPECT_EQ(e.configuring(), files);

    // Narrow: the reset button keeps only its icon.
    auto* narrow = new GalleryEditInspector(e, QSizeF(560, 42), 7, ColorScheme::light);
    scene.addItem(narrow);
    EXPECT_TRUE(narrow->resetButton()->title().isEmpty());
    // The tolerance takes up rounding in the sum of position and width.
    EXPECT_LE(narrow->resetButton()->pos().x() + narrow->resetButton()->size().width(), 560 - 7 + 1e-9);
}

TEST_F(BarsViewsTest, OneSliderDragIsOneUndoStep) {
    GalleryEditor& e = fokus({Tile(module(GalleryModule::files), 0, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1)});
    e.setSelection(files);
    auto* inspector = new GalleryEditInspector(e, QSizeF(1100, 48), 0, ColorScheme::light);
    scene.addItem(inspector);
    FocusContentSlider* slider = inspector->contentSlider();
    ASSERT_TRUE(slider);
    // There is no size of its own to give up yet, so there is nothing to follow back to.
    EXPECT_FALSE(slider->followButton()->isEnabled());
    EXPECT_FALSE(inspector->hideButton()->title().size() > 0);
    const QRectF track = slider->trackRect();
    // Turns a content size into the scene point where the knob's centre stands for it, so pressing
    // at the current size takes hold of the knob.
    auto at = [&](double value) {
        return slider->mapToScene(
            QPointF(track.left() + FocusContentSliderState::knobCentre(value, track.width(), FocusContentSlider::knob),
                    track.center().y()));
    };
    press(at(1.0));
    moveTo(at(1.1));
    moveTo(at(1.2));
    moveTo(at(1.3));
    // The inspector keeps the slider while it is dragged.
    EXPECT_EQ(inspector->contentSlider(), slider);
    release(at(1.3));
    EXPECT_NEAR(*e.content().override(GalleryModule::files), 1.3, 0.011);
    EXPECT_TRUE(slider->followButton()->isEnabled());
    // "Følg felles" hands the tile back to the shared size; undone, the drag's size returns.
    click(slider->followButton());
    EXPECT_FALSE(e.content().override(GalleryModule::files));
    EXPECT_EQ(slider->state().readout, FocusContentSliderState::of(e, GalleryModule::files).readout);
    e.undo();
    EXPECT_TRUE(e.content().override(GalleryModule::files));
    e.undo();
    EXPECT_FALSE(e.content().override(GalleryModule::files));
    // Two undos empty the history: one for the follow button and one for the whole drag, although
    // the drag had three moves.
    EXPECT_FALSE(e.canUndo());
}

TEST_F(BarsViewsTest, TheFokusToolsStandOnGlassBarsWithTheGridAboveThem) {
    GalleryEditor& e = fokus({Tile(module(GalleryModule::files), 0, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1)});
    BoardEditSeat seat;
    seat.size = QSizeF(1200, 900);
    // Grid and bars get different scales, so a mix-up of the two would show in the numbers below.
    seat.grid = gridMetrics(2, 0.7);
    seat.gridScale = 0.7;
    seat.chromeScale = 0.9;
    seat.radius = 14;
    auto* tools = new BoardEditTools(e, seat, true, {});
    scene.addItem(tools);
    ASSERT_TRUE(tools->toolbarBar() && tools->inspectorBar());
    EXPECT_DOUBLE_EQ(tools->toolbarBar()->scale(), 0.9);
    EXPECT_EQ(tools->toolbarBar()->pos(), QPointF(18, 18));
    // The width is in the bar's own units: 1164 points between the margins are 1293.3 before the
    // scale of 0.9 is applied.
    EXPECT_DOUBLE_EQ(tools->toolbarBar()->boundingRect().width(), (1200 - 36) / 0.9);
    // The bar's 48 points shrink to 43.2, so its top is at 838.8 and its bottom keeps the margin
    // of 18.
    EXPECT_DOUBLE_EQ(tools->inspectorBar()->pos().y(), 900 - 18 - 0.9 * 48);
    EXPECT_DOUBLE_EQ(tools->grid()->scale(), 0.7);
    EXPECT_GT(tools->grid()->zValue(), tools->toolbarBar()->zValue());
    EXPECT_FALSE(tools->grid()->card(Block::windows()));
    screenshot("fokus-tools");
}

}  // namespace
}  // namespace ovinta::test
