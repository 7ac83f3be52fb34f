/*
 * Turns mouse presses and pointer hover into one feedback state and shows it as a plate, a raised
 * label and selected glyphs. The event handlers change a flag and then call refresh(), which
 * builds the state anew, keeps the hit target in step, starts the lift animation and passes the
 * glyph state down. The animation writes the lift property, so setLift() is where the label moves.
 * A click comes last in the release, because its action may destroy the button.
 */
#include "panel/views/widget_button_item.h"

#include "panel/views/container_item.h"
#include "panel/views/feedback_plate.h"
#include "panel/views/widget_glyph.h"
#include "panel/views/widget_pointer_target_item.h"
#include "runtime/checked_cast.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace ovinta {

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
    // placeTarget() gives a target its size only when it makes one, so an existing target has to
    // be resized here.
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

// The same token_ goes to the environment here and to the hit target, which ties the pointer's
// answer to this button. feedback_ is replaced before placeTarget(), which reads it.
void WidgetButtonItem::refresh() {
    WidgetFeedback f = style_.feedback();
    f.pressed = pressed_;
    f.enabled = isEnabled();
    f = environment_.feedback(f, token_, !inert_);
    const bool wasLifted = feedback_.lifted();
    feedback_ = f;
    placeTarget();
    // The second test catches a label that should be down but is still partly raised. The
    // animation starts from the current lift_, so a reversal at 0.5 goes on from 0.5 without a
    // jump.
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
    WidgetPointerTargetItem::keep(target_, feedback_.placesTarget(), environment_.widgetPointer, token_, size_, this);
}

// Walks the whole tree, also below a glyph. A glyph added under content() later gets the state at
// the next refresh().
void WidgetButtonItem::publishGlyphSelected(QGraphicsItem* item, bool selected) {
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* glyph = dynamic_cast<WidgetGlyph*>(child)) glyph->setGlyphSelected(selected);
        publishGlyphSelected(child, selected);
    }
}

void WidgetButtonItem::setLift(qreal lift) {
    lift_ = lift;
    // Lift 0 gives scale 1 and lift 1 gives liftScale; with 1.045, half a lift gives 1.0225.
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
    paintFeedbackPlate(*painter, feedback_, QRectF(QPointF(0, 0), size_), environment_.scheme);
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
    // Dragging out of the frame ends the press and dragging back in restores it; moves that cross
    // no edge cost no refresh.
    if (inside == pressed_) return;
    pressed_ = inside;
    refresh();
}

void WidgetButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool clicked = pressed_ && QRectF(QPointF(0, 0), size_).contains(event->pos());
    // The press is cleared and shown before click(), since no member may be touched once the
    // action has run.
    pressed_ = false;
    refresh();
    if (clicked) click();
}

QVariant WidgetButtonItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // refresh() walks content_, so it must not run before that item exists.
    if (change == ItemEnabledHasChanged && content_) {
        if (!isEnabled()) pressed_ = false;
        refresh();
    }
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace ovinta
