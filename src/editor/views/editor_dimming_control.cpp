/*
 * Draws a labelled switch, a slider and a readout in one item and turns mouse input on them into
 * calls on the dimming object. What is painted comes from plan_, a snapshot that refresh takes
 * whenever the dimming reports a change. Input never writes to plan_: a toggle or a slide changes
 * the dimming, and its signal brings the new state back. The three part rectangles serve both
 * painting and hit testing, so what is drawn is also what reacts.
 */
#include "editor/views/editor_dimming_control.h"

#include "editor/editor_dimming.h"
#include "editor/views/tabular_text.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <cmath>

namespace ovinta {

namespace {
using Plan = DimmingControlPlan;
using namespace panel_colors;

QColor trackColour(ColorScheme scheme) {
    return scheme == ColorScheme::light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 56);
}

}  // namespace

EditorDimmingControl::EditorDimmingControl(EditorDimming& dimming, ColorScheme scheme, QLocale locale,
                                           QGraphicsItem* parent)
    : QGraphicsObject(parent), dimming_(&dimming), scheme_(scheme), locale_(std::move(locale)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    labelFont_ = TextStyles::font(TextStyle::body);
    labelWidth_ = std::ceil(SystemFont::width(labelFont_, Plan::title()));
    // Both signals lead to the same full refresh, as the plan is derived from the whole dimming
    // object. The direct call below takes the first snapshot before any signal has come.
    connect(&dimming, &EditorDimming::strengthChanged, this, &EditorDimmingControl::refresh);
    connect(&dimming, &EditorDimming::enabledChanged, this, &EditorDimmingControl::refresh);
    refresh();
}

void EditorDimmingControl::refresh() {
    // dimming_ is a QPointer and turns null when the dimming is destroyed. The item then keeps
    // showing its last plan and ignores input.
    if (!dimming_) return;
    plan_ = Plan::of(*dimming_, locale_);
    update();
}

QRectF EditorDimmingControl::switchRect() const {
    return {0, 0, labelWidth_ + Plan::labelGap + Plan::switchWidth, Plan::height};
}

// Each part starts from the right edge of the one before it, so a wider label pushes the slider
// and the readout along.
QRectF EditorDimmingControl::sliderRect() const {
    return {switchRect().right() + Plan::spacing, 0, Plan::sliderIdealWidth, Plan::height};
}

QRectF EditorDimmingControl::readoutRect() const {
    return {sliderRect().right() + Plan::spacing, 0, Plan::readoutWidth, Plan::height};
}

// The parts lie in one row of equal height, so uniting the first and the last also covers the
// slider between them.
QRectF EditorDimmingControl::boundingRect() const { return switchRect().united(readoutRect()); }

void EditorDimmingControl::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF toggle = switchRect();
    p->setFont(labelFont_);
    p->setPen(primary(scheme_));
    p->drawText(QRectF(0, 0, labelWidth_, Plan::height), Qt::AlignLeft | Qt::AlignVCenter, Plan::title());

    // The switch: a capsule in the accent colour when on, a white knob at its end.
    const QRectF capsule(toggle.right() - Plan::switchWidth, 0, Plan::switchWidth, Plan::height);
    p->setPen(Qt::NoPen);
    p->setBrush(plan_.on ? accent(scheme_) : trackColour(scheme_));
    p->drawRoundedRect(capsule, Plan::height / 2, Plan::height / 2);
    // The knob is 4 smaller than the capsule's height, which leaves a margin of 2 around it at
    // either end.
    const double knob = Plan::height - 4;
    const double knobX = plan_.on ? capsule.right() - 2 - knob : capsule.left() + 2;
    p->setBrush(Qt::white);
    p->drawEllipse(QRectF(knobX, 2, knob, knob));

    // The slider: the track filled up to the knob.
    const QRectF slider = sliderRect();
    const double centre = slider.left() + Plan::knobCentre(plan_.sliderValue, slider.width());
    // Shortened by half a knob at each end, so the knob stays inside sliderRect when its centre is
    // at an end of the track.
    const QRectF track(slider.left() + Plan::sliderKnob / 2, slider.center().y() - 2,
                       slider.width() - Plan::sliderKnob, 4);
    p->setBrush(trackColour(scheme_));
    p->drawRoundedRect(track, 2, 2);
    p->setBrush(accent(scheme_));
    // The fill ends under the knob's centre; the lower bound of 0 keeps its width from going
    // negative.
    p->drawRoundedRect(QRectF(track.left(), track.top(), std::max(0.0, centre - track.left()), track.height()), 2, 2);
    p->setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    p->setBrush(Qt::white);
    p->drawEllipse(QPointF(centre, slider.center().y()), Plan::sliderKnob / 2 - 0.5, Plan::sliderKnob / 2 - 0.5);

    p->setPen(primary(scheme_));
    TabularText::draw(*p, readoutRect(), plan_.readout, labelFont_);
}

void EditorDimmingControl::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    pressed_ = Part::none;
    if (switchRect().contains(event->pos())) pressed_ = Part::toggle;
    else if (sliderRect().contains(event->pos())) pressed_ = Part::slider;
    if (pressed_ == Part::none) {
        // A press in the gap between two parts is passed on to whatever lies beneath.
        event->ignore();
        return;
    }
    event->accept();
    // The value jumps to the pressed point at once, without waiting for a move.
    if (pressed_ == Part::slider) slide(event->pos());
}

void EditorDimmingControl::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (pressed_ == Part::slider) slide(event->pos());
}

void EditorDimmingControl::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The switch flips only when press and release both hit it, so dragging off cancels. The part
    // is reset first, whatever it was.
    const Part was = std::exchange(pressed_, Part::none);
    if (was == Part::toggle && switchRect().contains(event->pos()) && dimming_)
        dimming_->setEnabled(!dimming_->enabled());
}

void EditorDimmingControl::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    // The item has a single tooltip, so it is swapped as the pointer moves and emptied outside the
    // switch.
    setToolTip(switchRect().contains(event->pos()) ? switchHelp() : QString());
}

void EditorDimmingControl::slide(QPointF at) {
    if (!dimming_) return;
    const QRectF slider = sliderRect();
    // The plan expects a position measured from the slider's left edge, not from the item's.
    dimming_->adjust(Plan::sliderValueAt(at.x() - slider.left(), slider.width()));
}

}  // namespace ovinta
