#include "panel/views/pointer_region_item.h"

#include "panel/views/widget_pointer_target_item.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ovinta {

PointerRegionItem::PointerRegionItem(QSizeF size, std::function<void(bool, QPointF)> onChange, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size) {
    region_.onChange = std::move(onChange);
    setFlag(ItemHasNoContents);
    setFlag(ItemStacksBehindParent);
    setAcceptedMouseButtons(Qt::NoButton);
    // Accepting hover (never delivered: the shape is empty) makes the scene turn on mouse tracking
    // in its views, so moves without a button reach the scene at all.
    setAcceptHoverEvents(true);
    watch(scene());
}

PointerRegionItem::~PointerRegionItem() { watch(nullptr); }

void PointerRegionItem::setOnChange(std::function<void(bool, QPointF)> onChange) {
    region_.onChange = std::move(onChange);
}

void PointerRegionItem::setSize(QSizeF size) {
    prepareGeometryChange();
    size_ = size;
}

QRectF PointerRegionItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void PointerRegionItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void PointerRegionItem::watch(QGraphicsScene* scene) {
    if (scene == watched_) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = scene;
    if (watched_) watched_->installEventFilter(this);
}

QVariant PointerRegionItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) watch(value.value<QGraphicsScene*>());
    return QGraphicsObject::itemChange(change, value);
}

bool PointerRegionItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_) return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseMove: {
        auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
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
    return false;
}

}  // namespace ovinta
