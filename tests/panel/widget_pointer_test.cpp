// Pointer tracking without hover events: the board's widget pointer and its hit targets, and the
// pointer regions behind tiles, fed by the scene's own pointer events (also during drags).
#include "panel/pointer_region.h"
#include "panel/widget_pointer.h"
#include "panel/views/pointer_region_item.h"
#include "panel/views/widget_pointer_surface.h"
#include "panel/views/widget_pointer_target_item.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTest>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

// A board 300 x 200 with a pointer surface and two rows with a 10-point gap between them.
class WidgetPointerTest : public ::testing::Test {
protected:
    // The surface makes the tracker, and the rows can be built only after it because their targets
    // register with it. The rows cover y 10 to 50 and 60 to 100, so y 55 hits neither.
    // Notifications are counted from the end of this setup.
    WidgetPointerTest() {
        board = new QGraphicsRectItem(0, 0, 300, 200);
        scene.addItem(board);
        surface = new WidgetPointerSurface({300, 200}, true, board);
        pointer = surface->widgetPointer();
        first = row(QRectF(10, 10, 280, 40));
        second = row(QRectF(10, 60, 280, 40));
        QObject::connect(pointer, &WidgetPointer::activeChanged, [this] { ++notifications; });
    }

    // Builds an element at the frame and a target that fills it, and returns the target. The
    // element is the target's parentItem(), so tests hide, restack or delete a row through that.
    // The frame is in the coordinates of the given parent, or of the board when there is none.
    WidgetPointerTargetItem* row(QRectF frame, QGraphicsItem* parent = nullptr) {
        auto* element = new QGraphicsRectItem(QRectF(QPointF(0, 0), frame.size()), parent ? parent : board);
        element->setPos(frame.topLeft());
        return new WidgetPointerTargetItem(pointer, QUuid::createUuid(), frame.size(), element);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::NoButton, Qt::MouseButton button = Qt::NoButton) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        // Screen positions are shifted by (1000, 500) so that a report in scene coordinates cannot
        // pass for one in screen coordinates: (60, 85) in the scene is (1060, 585) on the screen.
        e.setScreenPos(QPoint(int(at.x()) + 1000, int(at.y()) + 500));
        e.setButtons(buttons);
        e.setButton(button);
        // sendEvent delivers before it returns, so a test can check the tracker on its next line.
        QCoreApplication::sendEvent(&scene, &e);
    }
    void move(QPointF at, Qt::MouseButtons buttons = Qt::NoButton) { send(QEvent::GraphicsSceneMouseMove, at, buttons); }
    void leaveWindow() {
        // What the view sends its scene when the pointer leaves it.
        QGraphicsSceneEvent e(QEvent::GraphicsSceneLeave);
        e.setWidget(&viewport);
        QCoreApplication::sendEvent(&scene, &e);
    }
    std::optional<QUuid> active() const { return pointer->active(); }

    QWidget viewport;
    QGraphicsScene scene;
    // The items below belong to the scene through the board, and the fixture only points at them.
    // A test that deletes one must not use its pointer afterwards.
    QGraphicsRectItem* board;
    WidgetPointerSurface* surface;
    WidgetPointer* pointer;
    WidgetPointerTargetItem* first;
    WidgetPointerTargetItem* second;
    int notifications = 0;
};

TEST_F(WidgetPointerTest, TheTargetUnderThePointerIsActive) {
    EXPECT_EQ(active(), std::nullopt);
    move({50, 30});
    EXPECT_EQ(active(), first->token());
    move({50, 55});  // the gap
    EXPECT_EQ(active(), std::nullopt);
    move({50, 80});
    EXPECT_EQ(active(), second->token());
    // x 350 is beyond the board's right edge at 300 but still at the second row's height, so the
    // old target must not linger.
    move({350, 80});  // off the board
    EXPECT_EQ(active(), std::nullopt);
    move({50, 80});
    EXPECT_EQ(active(), second->token());
    leaveWindow();
    EXPECT_EQ(active(), std::nullopt);
}

TEST_F(WidgetPointerTest, MovingInsideOneTargetNotifiesOnce) {
    move({50, 30});
    move({51, 31});
    move({200, 45});
    // Three moves within the first row change the active target once. The first clear() changes it
    // back to none and makes 2; the second finds nothing to change and stays silent.
    EXPECT_EQ(notifications, 1);
    pointer->clear();
    pointer->clear();
    EXPECT_EQ(notifications, 2);
}

TEST_F(WidgetPointerTest, HiddenTargetsAndTargetsOfOtherWindowsAreNeverHit) {
    first->parentItem()->setVisible(false);
    move({50, 30});
    EXPECT_EQ(active(), std::nullopt);
    first->parentItem()->setVisible(true);
    move({50, 31});
    EXPECT_EQ(active(), first->token());

    QGraphicsScene other;
    // This target shares the tracker but lies in another scene, where it covers (50, 55). The same
    // point in the fixture's scene is the gap between the rows, so a hit there would mean that
    // scenes were mixed up.
    auto* elsewhere = new WidgetPointerTargetItem(pointer, QUuid::createUuid(), {300, 200});
    other.addItem(elsewhere);
    move({50, 55});
    EXPECT_EQ(active(), std::nullopt);
    pointer->move(&other, {50, 55});
    EXPECT_EQ(active(), elsewhere->token());
}

TEST_F(WidgetPointerTest, OnlyTheVisiblePartOfAClippedTargetCounts) {
    auto* list = new QGraphicsRectItem(0, 120, 100, 60, board);
    list->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // The row spans x 50 to 150, but the list clips its children at x 100. So (70, 140) hits,
    // while (120, 140) is inside the target's own rectangle and still misses.
    auto* partly = row(QRectF(50, 130, 100, 30), list);
    move({70, 140});
    EXPECT_EQ(active(), partly->token());
    move({120, 140});
    EXPECT_EQ(active(), std::nullopt);
}

TEST_F(WidgetPointerTest, TheTopMostOfOverlappingTargetsWins) {
    // Registered first but drawn above (a higher z): it wins.
    auto* top = row(QRectF(10, 110, 100, 40));
    // The z value goes on the element, not on the target inside it, so the tracker has to compare
    // the stacking of the ancestors. Both rows cover (80, 130).
    top->parentItem()->setZValue(1);
    auto* under = row(QRectF(60, 110, 100, 40));
    move({80, 130});
    EXPECT_EQ(active(), top->token());
    // At the same z the later sibling draws over the earlier.
    top->parentItem()->setZValue(0);
    move({81, 130});
    EXPECT_EQ(active(), under->token());
    delete top->parentItem();
    delete under->parentItem();
    // A child over its parent's target, unless it stacks behind it.
    auto* card = row(QRectF(10, 150, 200, 40));
    // The button's frame is relative to the card, so it covers (30, 155) to (70, 185) in the
    // scene, and (40, 170) lies in both targets.
    auto* button = row(QRectF(20, 5, 40, 30), card->parentItem());
    move({40, 170});
    EXPECT_EQ(active(), button->token());
    button->parentItem()->setFlag(QGraphicsItem::ItemStacksBehindParent);
    move({41, 170});
    EXPECT_EQ(active(), card->token());
}

TEST_F(WidgetPointerTest, ATargetThatIsDestroyedLeavesTheTracker) {
    EXPECT_EQ(pointer->targets().size(), 2u);
    // Deleting the element deletes the target under it, and the target takes itself off the
    // tracker's list.
    delete first->parentItem();
    EXPECT_EQ(pointer->targets().size(), 1u);
    move({50, 30});
    EXPECT_EQ(active(), std::nullopt);
    // A tracker destroyed before its targets leaves them to be destroyed safely.
    delete surface;
    // The tracker went with the surface, so the fixture's tracker pointer is no longer valid here
    // and active() must not be called any more.
    delete second->parentItem();
}

TEST_F(WidgetPointerTest, AStillSurfaceHandsOutNoTracker) {
    // The surface hands out null from here on, but the tracker object stays alive, which is why
    // active() can still be asked through the pointer kept at setup.
    surface->setTracking(false);
    EXPECT_EQ(surface->widgetPointer(), nullptr);
    move({50, 30});
    EXPECT_EQ(active(), std::nullopt);
}

TEST_F(WidgetPointerTest, DuringADragThePointerFollowsWhileRegionsStaySilent) {
    std::vector<std::pair<bool, QPointF>> reports;
    auto* region = new PointerRegionItem({280, 40}, [&](bool inside, QPointF at) { reports.emplace_back(inside, at); },
                                         second->parentItem());
    send(QEvent::GraphicsSceneMousePress, {50, 30}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(active(), first->token());
    move({50, 80}, Qt::LeftButton);
    EXPECT_EQ(active(), second->token());
    // The region has the second row's place and size, so this move is inside it; only the held
    // button keeps it silent.
    move({60, 85}, Qt::LeftButton);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(region->isInside());
    // Released over the region: it reports where the pointer is now.
    send(QEvent::GraphicsSceneMouseRelease, {60, 85}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].first);
    EXPECT_EQ(reports[0].second, QPointF(1060, 585));
}

TEST_F(WidgetPointerTest, ARegionReportsInsideWhileThePointerIsOverItAndOnceOnLeaving) {
    std::vector<std::pair<bool, QPointF>> reports;
    new PointerRegionItem({280, 40}, [&](bool inside, QPointF at) { reports.emplace_back(inside, at); },
                          first->parentItem());
    move({100, 80});  // elsewhere: silent
    EXPECT_TRUE(reports.empty());
    move({100, 30});
    move({101, 31});
    // The repeated move is reported again rather than filtered out, so the callback must cope with
    // the same location twice.
    move({101, 31});  // a resting pointer reports the same location
    move({100, 55});
    move({100, 80});
    // Three reports come from inside and one from the move out to y 55, which carries the new
    // location. The moves in the second row, before and after, add none.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], std::make_pair(true, QPointF(1100, 530)));
    EXPECT_EQ(reports[1], std::make_pair(true, QPointF(1101, 531)));
    EXPECT_EQ(reports[2], reports[1]);
    EXPECT_EQ(reports[3], std::make_pair(false, QPointF(1100, 555)));
    // Leaving the window from inside reports the last location.
    move({100, 30});
    leaveWindow();
    EXPECT_EQ(reports.back(), std::make_pair(false, QPointF(1100, 530)));
    // The move back in and the leave add two to the four. The leave event brings no position, so
    // the region gives the last one it had.
    EXPECT_EQ(reports.size(), 6u);
}

TEST(PointerTracking, ThroughARealViewTheRegionsAndTargetsGetTheMovesAndClicksPass) {
    QGraphicsScene scene(0, 0, 300, 120);
    auto* board = new QGraphicsRectItem(0, 0, 300, 120);
    scene.addItem(board);
    auto* surface = new WidgetPointerSurface({300, 120}, true, board);
    auto* tile = new QGraphicsRectItem(0, 0, 100, 100, board);
    tile->setPos(10, 10);
    auto* target = new WidgetPointerTargetItem(surface->widgetPointer(), QUuid::createUuid(), {100, 100}, tile);
    std::vector<bool> inside;
    new PointerRegionItem({100, 100}, [&](bool in, QPointF) { inside.push_back(in); }, tile);

    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without frame and scroll bars, the view's 300 x 120 matches the scene's rectangle, so the
    // whole scene is in sight and does not scroll.
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Moves as the window system delivers them, to a window that is not the active one.
    auto moveTo = [&](QPointF scenePoint) {
        // mapFromScene gives viewport coordinates, while the move is sent to the view's window, so
        // the point is mapped on to the view.
        const QPoint at = view.viewport()->mapTo(&view, view.mapFromScene(scenePoint));
        QTest::mouseMove(view.windowHandle(), at);
    };
    moveTo({50, 50});
    moveTo({60, 50});
    EXPECT_EQ(surface->widgetPointer()->active(), target->token());
    moveTo({200, 50});
    EXPECT_EQ(surface->widgetPointer()->active(), std::nullopt);
    // The tile covers x 10 to 110: the moves to 50 and 60 are inside, and the one to 200 reports
    // leaving once.
    EXPECT_EQ(inside, (std::vector<bool>{true, true, false}));
    // The invisible items are never what a click lands on.
    EXPECT_EQ(scene.itemAt(QPointF(50, 50), QTransform()), tile);
}

}  // namespace
}  // namespace ovinta
