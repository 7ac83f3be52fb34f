#include "panel/views/widget_pointer_surface.h"

#include "panel/views/widget_pointer_target_item.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ovinta {

WidgetPointerSurface::WidgetPointerSurface(QSizeF size, bool tracking, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), tracking_(tracking), pointer_(new WidgetPointer(this)) {
    setFlag(ItemHasNoContents);
    setFlag(ItemStacksBehindParent);
    setAcceptedMouseButtons(Qt::NoButton);
    // Accepting hover (never delivered: the shape is empty) makes the scene turn on mouse tracking
    // in its views, so moves without a button reach the scene at all.
    setAcceptHoverEvents(true);
    watch(scene());
}

WidgetPointerSurface::~WidgetPointerSurface() { watch(nullptr); }

void WidgetPointerSurface::setTracking(bool tracking) {
    if (tracking == tracking_) return;
    tracking_ = tracking;
    if (!tracking_) {
        inside_ = false;
        pointer_->clear();
    }
}

void WidgetPointerSurface::setSize(QSizeF size) {
    prepareGeometryChange();
    size_ = size;
}

QRectF WidgetPointerSurface::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void WidgetPointerSurface::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void WidgetPointerSurface::watch(QGraphicsScene* scene) {
    if (scene == watched_) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = scene;
    if (watched_) watched_->installEventFilter(this);
}

QVariant WidgetPointerSurface::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) watch(value.value<QGraphicsScene*>());
    return QGraphicsObject::itemChange(change, value);
}

bool WidgetPointerSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_ || !tracking_) return false;
    if (event->type() == QEvent::GraphicsSceneMouseMove || event->type() == QEvent::GraphicsSceneMousePress ||
        event->type() == QEvent::GraphicsSceneMouseRelease) {
        const QPointF point = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        const bool inside =
            isVisible() && WidgetPointerTargetItem::visibleRect(this).contains(mapFromScene(point));
        if (inside) pointer_->move(watched_, point);
        else if (inside_) pointer_->clear();
        inside_ = inside;
    } else if (event->type() == QEvent::GraphicsSceneLeave) {
        if (inside_) pointer_->clear();
        inside_ = false;
    }
    return false;
}

}  // namespace ovinta
