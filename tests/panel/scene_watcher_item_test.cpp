// The base of the items that watch their scene's events: it watches whichever scene it is in,
// lets every event through, is never hit and draws nothing.
#include "panel/views/scene_watcher_item.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>


namespace ovinta {
namespace {

class RecordingWatcher final : public SceneWatcherItem {
public:
    using SceneWatcherItem::SceneWatcherItem;
    std::vector<QEvent::Type> seen;

protected:
    void watchedEvent(QEvent* event) override {
        if (event->type() == QEvent::GraphicsSceneMouseMove || event->type() == QEvent::GraphicsSceneLeave)
            seen.push_back(event->type());
    }
};

// Counts the scene's mouse moves that reach it.
class CountingFilter final : public QObject {
public:
    int moves = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::GraphicsSceneMouseMove) ++moves;
        return false;
    }
};

void move(QGraphicsScene& scene, QPointF at) {
    QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMouseMove);
    e.setScenePos(at);
    QCoreApplication::sendEvent(&scene, &e);
}

TEST(SceneWatcherItem, WatchesTheSceneItIsIn) {
    QGraphicsScene first;
    QGraphicsScene second;
    auto* parent = new QGraphicsRectItem(0, 0, 100, 100);
    first.addItem(parent);
    // Built under an item that is already in a scene.
    auto* watcher = new RecordingWatcher({100, 100}, parent);
    EXPECT_EQ(watcher->watchedScene(), &first);
    move(first, {10, 10});
    // What a view sends its scene when the pointer leaves it.
    QWidget viewport;
    QGraphicsSceneEvent leave(QEvent::GraphicsSceneLeave);
    leave.setWidget(&viewport);
    QCoreApplication::sendEvent(&first, &leave);
    EXPECT_EQ(watcher->seen, (std::vector<QEvent::Type>{QEvent::GraphicsSceneMouseMove, QEvent::GraphicsSceneLeave}));

    // Carried to another scene with its parent.
    watcher->seen.clear();
    first.removeItem(parent);
    EXPECT_EQ(watcher->watchedScene(), nullptr);
    move(first, {10, 10});
    EXPECT_TRUE(watcher->seen.empty());
    second.addItem(parent);
    EXPECT_EQ(watcher->watchedScene(), &second);
    move(first, {10, 10});
    move(second, {10, 10});
    EXPECT_EQ(watcher->seen.size(), 1u);

    // Gone: the scene goes on without it.
    delete parent;
    move(second, {10, 10});
}

TEST(SceneWatcherItem, IsNeverHitAndTakesNothingFromTheItemsBelow) {
    QGraphicsScene scene;
    // Installed first, so it is asked after the watcher.
    CountingFilter later;
    scene.installEventFilter(&later);
    auto* below = new QGraphicsRectItem(0, 0, 100, 100);
    scene.addItem(below);
    auto* watcher = new RecordingWatcher({100, 100});
    scene.addItem(watcher);
    watcher->setZValue(10);
    EXPECT_EQ(watcher->boundingRect(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(scene.itemAt(QPointF(50, 50), QTransform()), below);
    EXPECT_EQ(watcher->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_TRUE(watcher->flags().testFlag(QGraphicsItem::ItemHasNoContents));
    watcher->setSize({40, 30});
    EXPECT_EQ(watcher->boundingRect(), QRectF(0, 0, 40, 30));
    // The event goes on after the watcher saw it.
    move(scene, {50, 50});
    EXPECT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(later.moves, 1);
}

}  // namespace
}  // namespace ovinta
