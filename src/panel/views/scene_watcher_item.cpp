#include "panel/views/scene_watcher_item.h"

#include <QGraphicsScene>

namespace ovinta {

SceneWatcherItem::SceneWatcherItem(QSizeF size, QGraphicsItem* parent) : QGraphicsObject(parent), size_(size) {
    setFlag(ItemHasNoContents);
    setFlag(ItemStacksBehindParent);
    setAcceptedMouseButtons(Qt::NoButton);
    // Accepting hover (never delivered: the shape is empty) makes the scene turn on mouse tracking
    // in its views, so moves without a button reach the scene at all.
    setAcceptHoverEvents(true);
    watch(scene());
}

SceneWatcherItem::~SceneWatcherItem() { watch(nullptr); }

void SceneWatcherItem::setSize(QSizeF size) {
    prepareGeometryChange();
    size_ = size;
}

QRectF SceneWatcherItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void SceneWatcherItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void SceneWatcherItem::watch(QGraphicsScene* scene) {
    if (scene == watched_) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = scene;
    if (watched_) watched_->installEventFilter(this);
}

QVariant SceneWatcherItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) watch(value.value<QGraphicsScene*>());
    return QGraphicsObject::itemChange(change, value);
}

bool SceneWatcherItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_) watchedEvent(event);
    return false;
}

}  // namespace ovinta
