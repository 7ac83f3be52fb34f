// The card inspector's overlay and form on a real editor, and drops onto cards through Qt's drag
// and drop events, offscreen.
#include "editor/views/card_drop_target_item.h"
#include "editor/views/card_inspector_overlay.h"
#include "editor_fixture.h"
#include "panel/views/container_item.h"
#include "support/virtual_runtime.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace ovinta::test {
namespace {

using M = GalleryModule;
using Layout = GalleryCard::Layout;

QUrl file(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

// Records the clicks that reach the board beneath.
class BoardItem final : public QGraphicsRectItem {
public:
    explicit BoardItem(QRectF r) : QGraphicsRectItem(r) {}
    // Counts presses that got past the overlay: 0 while the panel is open, 1 after it has closed.
    int presses = 0;

protected:
    // Accepting the press makes this item the scene's mouse grabber, so the release that follows
    // comes here too.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        ++presses;
        e->accept();
    }
};

class OverlayTest : public EditorTest {
protected:
    // Three shared files are set before any layout is built; the counts of 3, 4 and 5 in the tests
    // below rest on them. The scene owns the board once it is added, so the raw pointer needs no
    // delete.
    OverlayTest() {
        config.files = {file("/Users/ada/a.txt"), file("/Users/ada/b.pdf"), file("/Users/ada/c")};
        board = new BoardItem(QRectF(0, 0, 1000, 700));
        scene.addItem(board);
    }
    // galleri runs first because the overlay is built on *editor. The old pointer is overwritten
    // without a delete, so a test that calls this twice deletes the earlier overlay itself.
    CardInspectorOverlay& overlayOver(std::vector<Tile> tiles, QSizeF size = QSizeF(1000, 700)) {
        galleri(std::move(tiles));
        overlay = new CardInspectorOverlay(*editor, size, {}, board);
        return *overlay;
    }
    // Without a card the files tile has none of its own, and the form starts from the fallback.
    // The music tile sits on the row below, at column 2 when the files tile covers columns 0 and
    // 1, otherwise at column 0.
    static std::vector<Tile> files(std::optional<GalleryCard> card = std::nullopt, qint64 x = 0, qint64 w = 2) {
        Tile t(module(M::files), x, 1, w, 1);
        t.card = std::move(card);
        return {Tile(Block::windows(), 0, 0, 4, 1), t, Tile(module(M::music), x == 0 && w == 2 ? 2 : 0, 2, 2, 1)};
    }
    // The events go straight to the scene, so no view is needed. The release is sent with no
    // buttons held, as Qt does, which ends the mouse grab; the next click is then matched to an
    // item afresh.
    void click(QPointF at) {
        for (auto type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent e(type);
            e.setScenePos(at);
            e.setButtonDownScenePos(Qt::LeftButton, at);
            e.setButton(Qt::LeftButton);
            e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(&scene, &e);
        }
    }
    // Lets replaced form parts go.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Needs an open overlay, since the form pointer is dereferenced unchecked. Tests ask again
    // after a change that may rebuild the form.
    GalleryCardInspectorView& form() { return *overlay->form(); }
    // Needs a files tile with a card of its own, either passed to files() or written by an earlier
    // edit or drop; with the fallback there is nothing to dereference.
    const GalleryCard& card() { return *editor->layout().tile(module(M::files))->card; }

    // Members go in reverse order and before the base class, so the scene and its items are
    // destroyed while the runtime and the fixture's editor still exist.
    VirtualRuntime runtime;
    QGraphicsScene scene;
    BoardItem* board;
    CardInspectorOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, ItShowsBesideTheOpenTileScaledToTheBoardAndClosesOnAClickBeside) {
    // The expected scale is the room on the board over the panel's full size, at most 1. A board
    // 350 wide less 16 on each side leaves 318 of 382; a board 400 high leaves 370 of 490.
    struct Case {
        const char* name;
        qint64 x, width;
        QSizeF board;
        double scale;
        bool trailing;
    } cases[] = {
        {"left half, large board", 0, 2, {1000, 700}, 1, true},
        {"whole row", 0, 4, {1000, 700}, 1, true},
        {"right half", 2, 2, {1000, 700}, 1, false},
        {"narrow board", 0, 2, {350, 700}, 318.0 / 382, true},
        {"low board", 2, 2, {1000, 400}, 370.0 / 490, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting a graphics item also takes it out of the scene, so overlays from earlier cases
        // don't pile up on the shared board. The first pass deletes a null pointer, which does
        // nothing.
        delete overlay;
        std::vector<Tile> tiles{Tile(Block::windows(), 0, 0, 4, 1), Tile(module(M::files), c.x, 1, c.width, 1)};
        overlayOver(tiles, c.board);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_FALSE(overlay->boardHiddenFromAccessibility());
        editor->configure(module(M::files));
        ASSERT_TRUE(overlay->isOpen());
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_TRUE(overlay->boardHiddenFromAccessibility());
        EXPECT_DOUBLE_EQ(overlay->placement()->scale, c.scale);
        const QRectF panel = overlay->panelRect();
        EXPECT_NEAR(panel.width(), 382 * c.scale, 0.01);
        // The panel keeps 16 from the right edge for a tile in the left half or across the whole
        // row, and 16 from the left edge for a tile in the right half.
        if (c.trailing)
            EXPECT_NEAR(panel.right(), c.board.width() - 16, 0.01);
        else
            EXPECT_NEAR(panel.left(), 16, 0.01);
        // The tolerance lets the panel sit up to half a unit off centre.
        EXPECT_NEAR(panel.center().y(), c.board.height() / 2, 0.51);
    }
    // A click beside the panel closes it instead of reaching the board.
    const QPointF beside = overlay->panelRect().right() < 900 ? QPointF(950, 50) : QPointF(5, 50);
    // The last case leaves the panel open on the left, ending at 16 + 382 × 370/490, about 304.
    // That is below 900, so the click goes to (950, 50), which lies inside both the 400 high
    // overlay and the board.
    click(beside);
    EXPECT_EQ(board->presses, 0);
    EXPECT_FALSE(editor->configuring());
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->boardHiddenFromAccessibility());
    // Closed, the board takes clicks again.
    settle();
    click(beside);
    EXPECT_EQ(board->presses, 1);
}

TEST_F(OverlayTest, ItFollowsTheEditorAndNeverOpensForTheWindowStrip) {
    overlayOver(files());
    editor->configure(Block::windows());
    EXPECT_FALSE(overlay->isOpen());
    editor->configure(module(M::files));
    ASSERT_TRUE(overlay->form());
    EXPECT_EQ(overlay->form()->inspector().module(), M::files);
    // Configuring another tile while one is open swaps the form without closing first, so the form
    // is fetched again.
    editor->configure(module(M::music));
    ASSERT_TRUE(overlay->form());
    EXPECT_EQ(overlay->form()->inspector().module(), M::music);
    // "Ferdig" closes it.
    overlay->form()->doneButton()->click();
    EXPECT_FALSE(editor->configuring());
    EXPECT_FALSE(overlay->isOpen());
}

TEST_F(OverlayTest, TheFormReadsTheFallbackCardAndWritesEachChange) {
    overlayOver(files());
    editor->configure(module(M::files));
    auto& f = form();
    EXPECT_EQ(f.layoutPicker()->checkedId(), int(Layout::list));
    EXPECT_TRUE(f.headerSwitch()->isChecked());
    EXPECT_FALSE(f.namesSwitch());
    EXPECT_FALSE(f.sourcePicker());
    ASSERT_EQ(f.sizing().size(), 3u);
    // 29 is the value while the tile has no card. The first edit below gives it one, and after the
    // undo the same slider reads 32 instead.
    EXPECT_EQ(f.sizing()[0].slider->value(), 29);
    EXPECT_EQ(f.sizing()[0].readout->text(), QStringLiteral("Auto"));
    // There is nothing to reset until a size has been set by hand; the drag to 44 below enables
    // it.
    EXPECT_FALSE(f.automaticSizing()->isEnabled());

    // The first edit writes a whole card to the tile: the header changes and the list layout is
    // carried over from the fallback.
    f.headerSwitch()->click();
    EXPECT_FALSE(card().showHeader);
    EXPECT_EQ(card().layout, Layout::list);

    // A slider drag: the same slider throughout, one undo step for the whole drag.
    QSlider* slider = f.sizing()[0].slider;
    // Holding the slider down is what marks the three values as one drag; each setValue still
    // signals its own change.
    slider->setSliderDown(true);
    for (int v : {35, 40, 44}) slider->setValue(v);
    slider->setSliderDown(false);
    settle();
    // The same pointer after settle shows that the form was not rebuilt under the drag, which
    // would have replaced the slider being held.
    EXPECT_EQ(f.sizing()[0].slider, slider);
    EXPECT_EQ(f.sizing()[0].readout->text(), QStringLiteral("44 pt"));
    EXPECT_TRUE(f.automaticSizing()->isEnabled());
    // One undo goes past 40 and 35 back to no sizing at all. The header edit is a separate step
    // and stays, so the tile keeps its card.
    editor->undo();
    EXPECT_FALSE(editor->layout().tile(module(M::files))->sizing);
    // The tile has its own list card now: the list's default.
    EXPECT_EQ(f.sizing()[0].slider->value(), 32);

    // "Enkeltikon" rebuilds the form without the gap row.
    f.layoutPicker()->button(int(Layout::single))->click();
    settle();
    EXPECT_EQ(card().layout, Layout::single);
    EXPECT_EQ(form().sizing().size(), 2u);
    EXPECT_TRUE(form().singleHint());
}

TEST_F(OverlayTest, TheSteppersStopAtTheirEnds) {
    GalleryCard grid;
    grid.layout = Layout::icons;
    // The steppers are there when automatic is off. Six columns and one row put one stepper at its
    // upper end and the other at its lower end.
    grid.automatic = false;
    grid.setColumns(6);
    grid.setRows(1);
    overlayOver(files(grid));
    editor->configure(module(M::files));
    auto* columns = form().columnsStepper();
    auto* rows = form().rowsStepper();
    ASSERT_TRUE(columns && rows);
    EXPECT_EQ(columns->title(), QStringLiteral("Kolonner 6"));
    EXPECT_FALSE(columns->up()->isEnabled());
    EXPECT_TRUE(columns->down()->isEnabled());
    EXPECT_FALSE(rows->down()->isEnabled());
    rows->up()->click();
    EXPECT_EQ(card().rows(), 2);
    EXPECT_EQ(form().rowsStepper()->title(), QStringLiteral("Rader 2"));
    // Back to automatic: "2 × 2" instead of the steppers.
    form().automaticSwitch()->click();
    settle();
    EXPECT_FALSE(form().columnsStepper());
    ASSERT_TRUE(form().gridReset());
    // Pressing the reset turns automatic off again, which the card shows at once.
    form().gridReset()->click();
    EXPECT_FALSE(card().automatic);
}

TEST_F(OverlayTest, TheBookmarkListEditsTheCardsOwnCopy) {
    overlayOver(files());
    editor->configure(module(M::files));
    ASSERT_TRUE(form().list());
    EXPECT_EQ(form().list()->count(), 3);
    EXPECT_EQ(form().list()->height(), 112);
    ASSERT_TRUE(form().copyHint());
    ASSERT_EQ(form().rowButtons().size(), 3u);
    // The first row can't move up and the last can't move down.
    EXPECT_FALSE(form().rowButtons()[0].up->isEnabled());
    EXPECT_FALSE(form().rowButtons()[2].down->isEnabled());
    EXPECT_EQ(form().rowButtons()[0].down->accessibleName(), QStringLiteral("Ned"));

    // The first edit of a shared list copies it into the card: a, b, c becomes b, a, c there,
    // sharing ends, and the hint about copying gives way to an unchecked switch.
    form().rowButtons()[0].down->click();
    settle();
    EXPECT_FALSE(card().shared);
    EXPECT_EQ(card().items.value(0), file("/Users/ada/b.pdf"));
    EXPECT_FALSE(form().copyHint());
    EXPECT_TRUE(form().sharedSwitch() && !form().sharedSwitch()->isChecked());

    // Removing row 0 moves the others up, so index 0 is right each time. The buttons are fetched
    // anew after settle because the rows change with the list.
    for (int i = 0; i < 3; ++i) {
        form().rowButtons()[0].remove->click();
        settle();
    }
    ASSERT_TRUE(form().emptyText());
    EXPECT_EQ(form().emptyText()->text(), QStringLiteral("Velg innhold eller dra det hit fra Finder."));
    // The removals touched the card's own copy; the shared list still has its three files, so the
    // menu stays on.
    EXPECT_TRUE(form().sharedMenu()->isEnabled());
}

TEST_F(OverlayTest, AnEmptySharedListTurnsTheMenuOffAndMusicHasNoHeaderOrSource) {
    // Emptied before the layout is built, so the form finds no shared files from the start.
    config.files.clear();
    overlayOver(files());
    editor->configure(module(M::files));
    EXPECT_FALSE(form().sharedMenu()->isEnabled());
    EXPECT_TRUE(form().emptyText());
    editor->configure(module(M::music));
    EXPECT_FALSE(form().headerSwitch());
    EXPECT_FALSE(form().sourcePicker());
    EXPECT_TRUE(form().artworkSwitch() && form().progressSwitch());
    EXPECT_FALSE(form().sharedSwitch());
    EXPECT_FALSE(overlay->dropTarget());
}

// --- Drops through Qt's drag and drop events ---

class DropViewTest : public OverlayTest {
protected:
    // With the view and scene rect both 1000 × 700, no frame and no scroll bars, scene and
    // viewport coordinates match one to one.
    DropViewTest() {
        view.setScene(&scene);
        view.setSceneRect(0, 0, 1000, 700);
        view.resize(1000, 700);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.show();
    }
    // As a drag from elsewhere arrives: enter, move, then drop (or leave).
    bool drag(QPointF at, const QList<QUrl>& urls, bool release) {
        // The events hold a plain pointer to the mime data, so it must outlive all the sends
        // below.
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint local = view.mapFromScene(at);
        const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
        QDragEnterEvent enter(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        // Without a release the drag is left hovering, so a test can look at the hint; the result
        // tells whether the item under the pointer took the move.
        if (!release) return move.isAccepted();
        QDropEvent drop(QPointF(local), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        return drop.isAccepted();
    }
    void leave() {
        QDragLeaveEvent e;
        QCoreApplication::sendEvent(view.viewport(), &e);
    }
    // Declared in the derived class, so the view is destroyed before the scene it shows.
    QGraphicsView view;
};

TEST_F(DropViewTest, FilesDroppedOnACardAreAppendedAndAnswered) {
    galleri(files());
    auto* cardItem = new ContainerItem;
    scene.addItem(cardItem);
    cardItem->setPos(50, 100);
    // The card covers x 50 to 450 and y 100 to 300, so (200, 200) hits it and (700, 600) misses.
    // The last argument, left out in the fade test below, makes the badge appear without a running
    // fade.
    CardDropTargetItem* target = cardFileDrop(editor.get(), module(M::files), 12, cardItem, QSizeF(400, 200), true);
    ASSERT_TRUE(target);
    EXPECT_FALSE(cardFileDrop(editor.get(), module(M::music), 12, cardItem, QSizeF(400, 200)));
    EXPECT_FALSE(cardFileDrop(editor.get(), Block::windows(), 12, cardItem, QSizeF(400, 200)));

    // Hovering shows the hint at once; leaving takes it away.
    EXPECT_TRUE(drag({200, 200}, {file("/Users/ada/x.txt")}, false));
    ASSERT_TRUE(target->shown());
    EXPECT_EQ(target->shown()->text(), QStringLiteral("Slipp her"));
    leave();
    EXPECT_FALSE(target->shown());

    // Beside the card nothing takes the drag.
    EXPECT_FALSE(drag({700, 600}, {file("/Users/ada/x.txt")}, false));

    EXPECT_TRUE(drag({200, 200}, {file("/Users/ada/x.txt"), file("/Users/ada/y.txt")}, true));
    // The drop is finished on the virtual runtime, so it must run before the card is read. Three
    // shared files plus two dropped make five.
    runtime.runUntilIdle();
    EXPECT_EQ(card().items.size(), 5);
    ASSERT_TRUE(target->shown());
    EXPECT_EQ(target->shown()->text(), QStringLiteral("2 lagt til"));
    EXPECT_FALSE(target->fade()->state() == QAbstractAnimation::Running);
    // The drop state is the editor's: a card drawn again shows the same badge.
    auto* again = cardFileDrop(editor.get(), module(M::files), 12, cardItem, QSizeF(400, 200));
    EXPECT_EQ(again->target(), target->target());
    EXPECT_EQ(again->shown(), target->shown());
    // Virtual time moves past the badge's stay without a real wait.
    runtime.advance(std::chrono::milliseconds(1800));
    EXPECT_FALSE(target->shown());
}

TEST_F(DropViewTest, TheBadgeFadesUnlessReduceMotionIsOn) {
    galleri(files());
    auto* cardItem = new ContainerItem;
    scene.addItem(cardItem);
    CardDropTargetItem* target = cardFileDrop(editor.get(), module(M::files), 12, cardItem, QSizeF(400, 200));
    drag({200, 100}, {file("/Users/ada/x.txt")}, false);
    EXPECT_EQ(target->fade()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(target->fade()->duration(), 120);
    // Pausing at 60 of 120 ms pins the fade halfway, so the opacity check doesn't depend on how
    // fast the test runs.
    target->fade()->pause();
    target->fade()->setCurrentTime(60);
    EXPECT_GT(target->opacity(), 0.0);
    EXPECT_LT(target->opacity(), 1.0);
}

TEST_F(DropViewTest, TheOpenInspectorTakesDropsForItsCardAndWritesAScreenshot) {
    config.files = {file("/etc"), file("/usr/share/doc"), file("/etc/os-release")};
    overlayOver(files());
    editor->configure(module(M::files));
    ASSERT_TRUE(overlay->dropTarget());
    const QPointF inside = overlay->panelRect().center();
    EXPECT_TRUE(drag(inside, {file("/Users/ada/rapport.pdf")}, true));
    // The runtime finishes the drop first, then settle clears the form parts it replaced. The new
    // file follows the three shared ones, at index 3.
    runtime.runUntilIdle();
    settle();
    EXPECT_EQ(card().items.value(3), file("/Users/ada/rapport.pdf"));
    EXPECT_EQ(form().list()->count(), 4);
    ASSERT_TRUE(overlay->dropTarget()->shown());
    // A single file is answered by name, several by their number.
    EXPECT_EQ(overlay->dropTarget()->shown()->text(), QStringLiteral("La til rapport.pdf"));

    QImage image(QSize(1000, 700) * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(QColor(90, 110, 140));
    QPainter p(&image);
    // The image has twice the scene's size in pixels; with this scale the render rectangles stay
    // in scene units and the picture comes out at double density.
    p.scale(2, 2);
    scene.render(&p, QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 700));
    p.end();
    QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
    // Saving an image doesn't create folders, so the path is made first.
    dir.mkpath(QStringLiteral("screenshots/editor"));
    image.save(dir.absoluteFilePath(QStringLiteral("screenshots/editor/card-inspector.png")));
}

}  // namespace
}  // namespace ovinta::test
