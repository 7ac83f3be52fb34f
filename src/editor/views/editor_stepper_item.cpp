/*
 * Paints a label with a two-part minus and plus capsule and reports clicks as a wished-for value.
 * The item never changes its own value: the release handler passes the neighbouring value to
 * onStep, and the label and value stay as constructed, so showing the result takes a new item. The
 * same two rectangles place the marks and decide which half was hit.
 */
#include "editor/views/editor_stepper_item.h"

#include "editor/views/tabular_text.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace ovinta {

namespace {
using namespace panel_colors;
}

EditorStepperItem::EditorStepperItem(const QString& label, qint64 value, qint64 lower, qint64 upper,
                                     ColorScheme scheme, QGraphicsItem* parent)
    : QGraphicsObject(parent), label_(label), value_(value), lower_(lower), upper_(upper), scheme_(scheme) {
    setAcceptedMouseButtons(Qt::LeftButton);
    font_ = TextStyles::font(TextStyle::body);
    labelWidth_ = std::ceil(TabularText::width(font_, label_));
}

// With a label 60 wide the halves span 66 to 88 and 88 to 110, and the item is 110 wide.
QRectF EditorStepperItem::decreaseRect() const { return {labelWidth_ + labelGap, 0, segment, height}; }
QRectF EditorStepperItem::increaseRect() const { return {labelWidth_ + labelGap + segment, 0, segment, height}; }
QRectF EditorStepperItem::boundingRect() const { return {0, 0, increaseRect().right(), height}; }

void EditorStepperItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(primary(scheme_));
    TabularText::draw(*p, QRectF(0, 0, labelWidth_, height), label_, font_, Qt::AlignLeft);
    const QRectF capsule = decreaseRect().united(increaseRect());
    p->setPen(QPen(withOpacity(primary(scheme_), 0.16), 1));
    p->setBrush(withOpacity(thinMaterial(scheme_), 0.9));
    p->drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The halves are equally wide, so the capsule's centre is the edge they share.
    p->drawLine(QPointF(capsule.center().x(), 5), QPointF(capsule.center().x(), height - 5));
    auto mark = [&](const QRectF& r, bool plus, bool on) {
        p->setPen(QPen(withOpacity(primary(scheme_), on ? 0.85 : 0.25), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        p->drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
        if (plus) p->drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
    };
    // A half at its end of the range is drawn faint, and so are both when the item is disabled.
    mark(decreaseRect(), false, isEnabled() && canDecrease());
    mark(increaseRect(), true, isEnabled() && canIncrease());
}

// Accepting the press makes the item the mouse grabber; without it the release that does the step
// would not arrive.
void EditorStepperItem::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void EditorStepperItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!onStep) return;
    // The range is checked again here, as a faint half still receives the mouse. With a range of 1
    // to 4 and the value 4, plus does nothing and minus asks for 3.
    if (decreaseRect().contains(event->pos()) && canDecrease()) onStep(value_ - 1);
    else if (increaseRect().contains(event->pos()) && canIncrease()) onStep(value_ + 1);
}

}  // namespace ovinta
