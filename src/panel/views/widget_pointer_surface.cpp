/*
 * Filters the watched scene events down to positions inside the surface's visible part and hands
 * them to the pointer tracker. inside_ remembers the last answer, so leaving clears the tracker
 * once and moves outside do nothing.
 */
#include "panel/views/widget_pointer_surface.h"

#include "panel/views/widget_pointer_target_item.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ovinta {

WidgetPointerSurface::WidgetPointerSurface(QSizeF size, bool tracking, QGraphicsItem* parent)
    : SceneWatcherItem(size, parent), tracking_(tracking), pointer_(new WidgetPointer(this)) {}

WidgetPointerSurface::~WidgetPointerSurface() = default;

void WidgetPointerSurface::setTracking(bool tracking) {
    if (tracking == tracking_) return;
    tracking_ = tracking;
    // Once tracking is off watchedEvent() returns early, so a remaining hover has to be cleared
    // here.
    if (!tracking_) {
        inside_ = false;
        pointer_->clear();
    }
}

void WidgetPointerSurface::watchedEvent(QEvent* event) {
    if (!tracking_) return;
    if (event->type() == QEvent::GraphicsSceneMouseMove || event->type() == QEvent::GraphicsSceneMousePress ||
        event->type() == QEvent::GraphicsSceneMouseRelease) {
        const QPointF point = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        // A surface that is hidden or clipped away at this point counts as left, even with the
        // mouse over its frame.
        const bool inside =
            isVisible() && WidgetPointerTargetItem::visibleRect(this).contains(mapFromScene(point));
        if (inside) pointer_->move(watchedScene(), point);
        else if (inside_) pointer_->clear();
        inside_ = inside;
    } else if (event->type() == QEvent::GraphicsSceneLeave) {
        if (inside_) pointer_->clear();
        inside_ = false;
    }
}

}  // namespace ovinta
