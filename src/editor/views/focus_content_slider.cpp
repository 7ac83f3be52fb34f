/*
 * Joins a painted slider and readout with a child button that gives up the module's own size. The
 * display comes from state_, which refresh derives from the editor after each change of its
 * current state or selection. Dragging only calls the editor, whose signals lead back to refresh.
 * Press, move and release share tracking_, which keeps the start and end notices paired around the
 * size changes of one drag.
 */
#include "editor/views/focus_content_slider.h"

#include "editor/gallery_editor.h"
#include "editor/views/editor_button_item.h"
#include "editor/views/tabular_text.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
using State = FocusContentSliderState;
using namespace panel_colors;
constexpr double labelGap = 8;

// Shared by widthFor and the button itself, so the computed width matches the button that is
// built.
QFont followFont() { return TextStyles::font(TextStyle::body); }
}  // namespace

// The width is taken as given here, while the constructor clamps it. A caller passing one outside
// the limits would get a total that differs from the item's real width.
double FocusContentSlider::widthFor(double sliderWidth) {
    return sliderWidth + State::spacing + State::readoutWidth + State::spacing +
           EditorButtonItem::widthFor(QStringLiteral("link"), State::followTitle(), height, followFont());
}

FocusContentSlider::FocusContentSlider(GalleryEditor& editor, GalleryModule module, ColorScheme scheme,
                                       double sliderWidth, QLocale locale, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      editor_(&editor),
      module_(module),
      scheme_(scheme),
      sliderWidth_(std::clamp(sliderWidth, State::sliderMinimumWidth, State::sliderMaximumWidth)),
      locale_(std::move(locale)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    font_ = TextStyles::font(TextStyle::body);
    labelWidth_ = std::ceil(SystemFont::width(font_, State::sliderLabel()));
    // Owned by this item as its graphics parent, so its callback cannot outlive the captured
    // pointer.
    follow_ = new EditorButtonItem(QStringLiteral("link"), State::followTitle(), EditorButtonItem::Style::bare, scheme,
                                   height, followFont(), this);
    follow_->setPos(readoutRect().right() + State::spacing, 0);
    follow_->setToolTip(State::followHelp());
    follow_->onClick = [this] {
        // No value means the module's own size is dropped, in contrast to slide, which sets one.
        if (editor_) editor_->resizeContent(std::nullopt, module_);
    };
    connect(&editor, &GalleryEditor::currentChanged, this, &FocusContentSlider::refresh);
    connect(&editor, &GalleryEditor::selectionChanged, this, &FocusContentSlider::refresh);
    refresh();
}

void FocusContentSlider::refresh() {
    if (!editor_) return;
    state_ = State::of(*editor_, module_, locale_);
    // The button can be used only while the module has a size of its own to give up.
    follow_->setEnabled(state_.ownSize);
    update();
}

QRectF FocusContentSlider::sliderRect() const { return {0, 0, sliderWidth_, height}; }
QRectF FocusContentSlider::trackRect() const {
    // The label takes its room out of the slider's width: 200 with a label 60 wide leaves a track
    // of 132 from x = 68. It is kept at least one knob wide, so the groove in paint, which is one
    // knob shorter, cannot get a negative width.
    return {labelWidth_ + labelGap, 0, std::max(sliderWidth_ - labelWidth_ - labelGap, knob), height};
}
QRectF FocusContentSlider::readoutRect() const { return {sliderWidth_ + State::spacing, 0, State::readoutWidth, height}; }
QRectF FocusContentSlider::boundingRect() const { return {0, 0, widthFor(sliderWidth_), height}; }

void FocusContentSlider::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    p->setFont(font_);
    p->setPen(primary(scheme_));
    p->drawText(QRectF(0, 0, labelWidth_, height), Qt::AlignLeft | Qt::AlignVCenter, State::sliderLabel());
    const QRectF t = trackRect();
    const double centre = t.left() + State::knobCentre(state_.value, t.width(), knob);
    const QRectF groove(t.left() + knob / 2, t.center().y() - 2, t.width() - knob, 4);
    p->setPen(Qt::NoPen);
    p->setBrush(scheme_ == ColorScheme::light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 56));
    p->drawRoundedRect(groove, 2, 2);
    p->setBrush(accent(scheme_));
    p->drawRoundedRect(QRectF(groove.left(), groove.top(), std::max(0.0, centre - groove.left()), 4), 2, 2);
    p->setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    p->setBrush(Qt::white);
    p->drawEllipse(QPointF(centre, t.center().y()), knob / 2 - 0.5, knob / 2 - 0.5);
    p->setPen(primary(scheme_));
    TabularText::draw(*p, readoutRect(), state_.readout, font_);
}

void FocusContentSlider::slide(QPointF at) {
    if (!editor_) return;
    const QRectF t = trackRect();
    editor_->resizeContent(State::valueAt(at.x() - t.left(), t.width(), knob), module_);
}

void FocusContentSlider::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The label belongs to sliderRect but not to the track, so a press on it starts no drag and
    // goes on to the items beneath.
    if (!trackRect().contains(event->pos()) || !editor_) {
        event->ignore();
        return;
    }
    event->accept();
    tracking_ = true;
    if (onTracking) onTracking(true);
    // This must come before the first slide, or the jump to the pressed point would fall outside
    // the drag's undo step.
    editor_->trackingContentSize(true);
    slide(event->pos());
}

void FocusContentSlider::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (tracking_) slide(event->pos());
}

void FocusContentSlider::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A release without a started drag ends here, so no end notice is sent without its start.
    if (!std::exchange(tracking_, false)) return;
    // The last position is applied while tracking is still on; the notices then end in the reverse
    // order of their start.
    slide(event->pos());
    if (editor_) editor_->trackingContentSize(false);
    // Sent even when the editor has gone during the drag, so the listener is not left believing
    // that it still runs.
    if (onTracking) onTracking(false);
}

}  // namespace ovinta
