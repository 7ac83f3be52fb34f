#include "panel/views/widget_button_item.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_glyph.h"
#include "panel/views/widget_pointer_target_item.h"
#include "runtime/checked_cast.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

WidgetButtonItem::WidgetButtonItem(QSizeF size, WidgetButtonStyle style, const WidgetEnvironment& environment,
                                   QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), style_(style), environment_(environment) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // The plate's reach is fixed for the button: the bounds hold it from the start.
    feedback_ = style_.feedback();
    feedback_.sizing = environment_.widgetSizing;
    content_ = new ContainerItem(this);
    content_->setTransformOriginPoint(QRectF(QPointF(0, 0), size_).center());
    animation_ = new QPropertyAnimation(this, "lift", this);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    if (WidgetPointer* pointer = environment_.widgetPointer)
        connect(pointer, &WidgetPointer::activeChanged, this, [this] { refresh(); });
    refresh();
}

WidgetButtonItem::~WidgetButtonItem() = default;

void WidgetButtonItem::setSize(QSizeF size) {
    if (size == size_) return;
    prepareGeometryChange();
    size_ = size;
    content_->setTransformOriginPoint(QRectF(QPointF(0, 0), size_).center());
    if (target_) target_->setSize(size_);
    update();
}

void WidgetButtonItem::setInert(bool inert) {
    if (inert == inert_) return;
    inert_ = inert;
    pressed_ = false;
    setAcceptedMouseButtons(inert ? Qt::NoButton : Qt::LeftButton);
    refresh();
}

void WidgetButtonItem::refresh() {
    WidgetFeedback f = style_.feedback();
    f.pressed = pressed_;
    f.sizing = environment_.widgetSizing;
    f.response = environment_.hoverResponse();
    f.tracking = environment_.widgetPointer && !inert_;
    f.pointerOver = f.tracking && environment_.widgetPointer->active() == token_;
    f.enabled = isEnabled();
    f.reduceMotion = environment_.display.reduceMotion;
    f.increaseContrast = environment_.display.increaseContrast;
    const bool wasLifted = feedback_.lifted();
    feedback_ = f;
    placeTarget();
    if (f.lifted() != wasLifted || (!f.lifted() && lift_ != 0)) {
        const qreal end = f.lifted() ? 1 : 0;
        animation_->stop();
        if (auto seconds = f.animationSeconds()) {
            animation_->setDuration(checkedCast<int>(std::round(*seconds * 1000)));
            animation_->setStartValue(lift_);
            animation_->setEndValue(end);
            animation_->start();
        } else {
            setLift(end);
        }
    }
    publishGlyphSelected(content_, f.glyphSelected());
    update();
}

void WidgetButtonItem::placeTarget() {
    const bool wanted = feedback_.placesTarget();
    if (wanted && !target_) {
        target_ = new WidgetPointerTargetItem(environment_.widgetPointer, token_, size_, this);
        target_->setFlag(ItemStacksBehindParent);
    } else if (!wanted && target_) {
        delete target_;
        target_ = nullptr;
    }
}

void WidgetButtonItem::publishGlyphSelected(QGraphicsItem* item, bool selected) {
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* glyph = dynamic_cast<WidgetGlyph*>(child)) glyph->setGlyphSelected(selected);
        publishGlyphSelected(child, selected);
    }
}

void WidgetButtonItem::setLift(qreal lift) {
    lift_ = lift;
    content_->setScale(1 + (WidgetFeedback::liftScale - 1) * lift);
    content_->setY(WidgetFeedback::liftOffset * lift);
}

void WidgetButtonItem::click() {
    if (!isEnabled() || inert_) return;
    auto action = onClick;  // the action may end this button
    if (action) action();
}

QRectF WidgetButtonItem::boundingRect() const {
    const QRectF frame(QPointF(0, 0), size_);
    return frame.united(feedback_.plate(frame));
}

QPainterPath WidgetButtonItem::shape() const {
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size_));
    return path;
}

void WidgetButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!feedback_.plateShown()) return;
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = feedback_.plate(QRectF(QPointF(0, 0), size_));
    const double radius = std::min(feedback_.plateRadius(), std::min(plate.width(), plate.height()) / 2);
    const QColor ink = primary(environment_.scheme);
    p.fillPath(continuousRoundedRect(plate, radius), withOpacity(ink, feedback_.fillOpacity()));
    p.setPen(QPen(withOpacity(ink, feedback_.borderOpacity()), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(continuousRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), std::max(radius - 0.5, 0.0)));
}

void WidgetButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || inert_) {
        event->ignore();
        return;
    }
    pressed_ = true;
    refresh();
    event->accept();
}

void WidgetButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const bool inside = QRectF(QPointF(0, 0), size_).contains(event->pos());
    if (inside == pressed_) return;
    pressed_ = inside;
    refresh();
}

void WidgetButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool clicked = pressed_ && QRectF(QPointF(0, 0), size_).contains(event->pos());
    pressed_ = false;
    refresh();
    if (clicked) click();
}

QVariant WidgetButtonItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemEnabledHasChanged && content_) {
        if (!isEnabled()) pressed_ = false;
        refresh();
    }
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace ovinta
