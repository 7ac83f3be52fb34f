/*
 * Turns the watched scene's mouse events into moves and leaves for region_, which decides what to
 * report. The last screen position and button state are kept between events because the scene's
 * leave event carries neither.
 */
#include "panel/views/pointer_region_item.h"

#include "panel/views/widget_pointer_target_item.h"

#include <QGraphicsSceneMouseEvent>

namespace ovinta {

PointerRegionItem::PointerRegionItem(QSizeF size, std::function<void(bool, QPointF)> onChange, QGraphicsItem* parent)
    : SceneWatcherItem(size, parent) {
    region_.onChange = std::move(onChange);
}

PointerRegionItem::~PointerRegionItem() = default;

void PointerRegionItem::setOnChange(std::function<void(bool, QPointF)> onChange) {
    region_.onChange = std::move(onChange);
}

void PointerRegionItem::watchedEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseMove: {
        auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
        // Both members are updated before the visibility check, so a leave that follows passes on
        // the latest position and button state even if the item was hidden during the moves.
        lastLocation_ = QPointF(e->screenPos());
        // A press starts a drag: reports pause until the release; the release then reports
        // where the pointer is.
        buttonHeld_ = e->buttons() != Qt::NoButton;
        if (!isVisible()) break;
        region_.moved(WidgetPointerTargetItem::visibleRect(this), mapFromScene(e->scenePos()), lastLocation_,
                      buttonHeld_);
        break;
    }
    case QEvent::GraphicsSceneLeave:
        region_.left(lastLocation_, buttonHeld_);
        break;
    default:
        break;
    }
}

}  // namespace ovinta
