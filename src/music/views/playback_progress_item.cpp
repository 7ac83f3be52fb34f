/*
 * Draws how far a track has come and turns drags and accessibility steps into seeks. The position
 * is worked out from the wall clock at each paint, so a tick or a new sample only has to ask for a
 * redraw. A press starts a drag in progress_, moves shift it, and the release ends it, seeks and
 * then emits released(); a lost grab emits released() without a seek. Changes to the pressed or
 * enabled state go through refresh(), which renews the plate and the hover target. The scale is
 * either the owner's or the item's own, and only its own is stopped here.
 */
#include "music/views/playback_progress_item.h"

#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/feedback_plate.h"
#include "panel/views/widget_pointer_target_item.h"
#include "runtime/main_executor.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

namespace {
// heightOf() and paint() both take the font from here, so the height reserved for the times fits
// what is drawn.
QFont timeFont(const PlaybackProgress& p) { return SystemFont::font(p.fontSize()); }

// Digits in cells of one width, so the times do not jitter as they count.
void drawTabular(QPainter& painter, const QFont& font, const QString& text, QPointF baseline, bool alignRight) {
    const QFontMetricsF metrics(font);
    double cell = 0;
    // The widest digit sets the cell; other characters, such as a colon, keep their own width.
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1)) cell = std::max(cell, metrics.horizontalAdvance(d));
    // The width is summed first because right-aligned text needs its start. With cells of 8 and a
    // colon of 3, "3:05" is 27 wide and ends at 200 when it starts at 173.
    double width = 0;
    for (QChar c : text) width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    double x = alignRight ? baseline.x() - width : baseline.x();
    painter.setFont(font);
    for (QChar c : text) {
        const double advance = c.isDigit() ? cell : metrics.horizontalAdvance(c);
        // A digit 6 wide in a cell of 8 is moved in by 1, while x still advances by the whole
        // cell.
        const double inset = c.isDigit() ? (cell - metrics.horizontalAdvance(c)) / 2 : 0;
        painter.drawText(QPointF(x + inset, baseline.y()), QString(c));
        x += advance;
    }
}
}  // namespace

// scale_ may point into ownScale_, so ownScale_ has to stay declared before it: members are
// initialised in the order of declaration.
PlaybackProgressItem::PlaybackProgressItem(double width, PlaybackProgress progress, TrackScale* scale,
                                           const QUuid& token, GalleryLibrary* library, AudioTapService* taps,
                                           const WidgetEnvironment& environment, std::function<void(double)> seek,
                                           QGraphicsItem* parent)
    : QGraphicsObject(parent),
      width_(width),
      progress_(std::move(progress)),
      environment_(environment),
      seek_(std::move(seek)),
      ownScale_(scale ? nullptr : std::make_unique<TrackScale>(library, taps)),
      scale_(scale ? scale : ownScale_.get()),
      token_(token.isNull() ? QUuid::createUuid() : token) {
    setAcceptedMouseButtons(progress_.tracksPointer() ? Qt::LeftButton : Qt::NoButton);
    // Connected before the first update(), so that a change it reports is not missed. The tooltip
    // is also set directly below, for the case that nothing is reported.
    connect(scale_, &TrackScale::changed, this, &PlaybackProgressItem::followScale);
    connect(&timeline_, &ProgressTimeline::ticked, this, [this] { update(); });
    timeline_.setPlaying(progress_.track.playing);
    scale_->update(scaleInputs(true));
    setToolTip(scale_->toolTip());
    if (WidgetPointer* pointer = environment_.widgetPointer)
        connect(pointer, &WidgetPointer::activeChanged, this, &PlaybackProgressItem::refresh);
    refresh();
}

void PlaybackProgressItem::refresh() {
    WidgetFeedback f;
    f.pressed = pressed_;
    f.enabled = isEnabled();
    feedback_ = environment_.feedback(f, token_, progress_.tracksPointer());
    // The target has the size of the scale alone; the times under it do not react to the pointer.
    WidgetPointerTargetItem::keep(target_, feedback_.placesTarget(), environment_.widgetPointer, token_,
                                  scaleRect().size(), this);
    update();
}

void PlaybackProgressItem::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    refresh();
}

// Static, so a layout can ask for the height before there is an item. A scale of 24, a spacing of
// 4 and a line of 12 would give 40, and 24 without times.
double PlaybackProgressItem::heightOf(const PlaybackProgress& p) {
    const double times = p.showsTimes() ? PlaybackProgress::spacing + SystemFont::lineHeight(timeFont(p)) : 0;
    return p.scaleHeight() + times;
}

TrackScale::Inputs PlaybackProgressItem::scaleInputs(bool shown) const {
    TrackScale::Inputs in;
    in.wave = progress_.design == ProgressDesign::wave;
    in.player = progress_.player;
    in.playing = progress_.track.playing;
    in.example = progress_.example;
    in.active = shown && environment_.windowActive;
    in.reduced = environment_.display.reduceMotion;
    // Position and playing state are left out, so the identity stays equal across readings of the
    // same track.
    in.identity = {progress_.track.title, progress_.track.artist, progress_.track.album};
    return in;
}

void PlaybackProgressItem::followScale() {
    setToolTip(scale_->toolTip());
    update();
}

QRectF PlaybackProgressItem::scaleRect() const { return {0, 0, width_, progress_.scaleHeight()}; }
QRectF PlaybackProgressItem::boundingRect() const { return {0, 0, width_, heightOf(progress_)}; }

QString PlaybackProgressItem::elapsedText() const { return progress_.elapsedText(wallClock().now()); }
QString PlaybackProgressItem::accessibilityValue() const { return progress_.accessibilityValue(wallClock().now()); }

// An empty result means no seek. Unlike a drag, each step seeks at once.
void PlaybackProgressItem::adjust(int direction) {
    if (auto to = progress_.adjusted(wallClock().now(), direction); to && seek_) seek_(*to);
}

void PlaybackProgressItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF area = scaleRect();
    paintFeedbackPlate(*painter, feedback_, area, environment_.scheme);
    const double fraction = progress_.fraction(wallClock().now());
    const QColor ink = primary(environment_.scheme);
    const QColor faded = withOpacity(ink, 0.29);
    // The x where the elapsed part ends: a fraction of 0.25 on a width of 200 gives 50.
    const double split = area.width() * fraction;
    painter->setPen(Qt::NoPen);
    if (scale_->showsWaveform()) {
        // Bar by bar: filling the bars as one path costs some thirty times as much. Only the bar
        // that the elapsed part ends in is drawn twice, clipped.
        for (const QRectF& bar : TrackScale::bars(area.size(), scale_->levels(), progress_.example)) {
            const double radius = TrackScale::barWidth / 2;
            // A bar that merely touches the split counts as whole, so clipping is left to a bar
            // that really crosses it.
            if (bar.right() <= split || bar.left() >= split) {
                painter->setBrush(bar.right() <= split ? ink : faded);
                painter->drawRoundedRect(bar, radius, radius);
                continue;
            }
            painter->setBrush(faded);
            painter->drawRoundedRect(bar, radius, radius);
            // Without save() and restore() the clip would also cut the bars and times drawn
            // afterwards. With the split at 50, a bar from 48 to 52 gets ink on its left half over
            // the faded one.
            painter->save();
            painter->setClipRect(QRectF(0, 0, split, area.height()));
            painter->setBrush(ink);
            painter->drawRoundedRect(bar, radius, radius);
            painter->restore();
        }
    } else {
        const QPainterPath path = TrackScale::line(area.size());
        painter->fillPath(path, faded);
        painter->save();
        painter->setClipRect(QRectF(0, 0, split, area.height()));
        painter->fillPath(path, ink);
        painter->restore();
        // Drawn after restore(), since the clip would cut off whatever part of the knob lies right
        // of the split.
        painter->setBrush(ink);
        painter->drawEllipse(TrackScale::knob(area.size(), fraction));
    }
    if (!progress_.showsTimes()) return;
    const QFont font = timeFont(progress_);
    // drawText() places text by its baseline, hence the ascent: a scale of 24, a spacing of 4 and
    // an ascent of 10 give 38.
    const double baseline = area.bottom() + PlaybackProgress::spacing + QFontMetricsF(font).ascent();
    // Text is drawn with the pen, which was switched off for the shapes above.
    painter->setPen(secondary(environment_.scheme));
    drawTabular(*painter, font, elapsedText(), QPointF(0, baseline), false);
    drawTabular(*painter, font, totalText(), QPointF(width_, baseline), true);
}

void PlaybackProgressItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!progress_.tracksPointer() || !scaleRect().contains(event->pos())) {
        // An ignored press goes on to the item below, and this one then gets no moves or release
        // for it. That covers presses on the times too.
        event->ignore();
        return;
    }
    // The shown point jumps to the press at once, before any movement.
    progress_.dragTo(event->pos().x(), width_);
    setPressed(true);
    update();
}

void PlaybackProgressItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // The item keeps the mouse grab outside its bounds, so x can be below 0 or above width_.
    progress_.dragTo(event->pos().x(), width_);
    update();
}

void PlaybackProgressItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The release point counts even if no move event came before it.
    progress_.dragTo(event->pos().x(), width_);
    const auto to = progress_.endDrag();
    // Must come before the seek: a rebuild that the seek sets off would otherwise be held back as
    // if the drag were still going on. It also keeps the ungrab event that follows a release from
    // emitting released() again.
    setPressed(false);
    update();
    if (to && seek_) seek_(*to);  // may rebuild the card: this item is then retired, not gone
    emit released();
}

bool PlaybackProgressItem::sceneEvent(QEvent* event) {
    // The press ended without a release here (the item hidden, another grab): no seek.
    if (event->type() == QEvent::UngrabMouse && pressed_) {
        // Dropping the drag lets the shown point return to the track's real position.
        progress_.drag.reset();
        setPressed(false);
        emit released();
    }
    return QGraphicsObject::sceneEvent(event);
}

QVariant PlaybackProgressItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemEnabledHasChanged) {
        // Set directly instead of through setPressed(), because refresh() follows anyway, for
        // enabling as well as disabling.
        if (!isEnabled()) pressed_ = false;
        refresh();
    }
    // Its own sampling runs only while the element can be seen; a shared one is its owner's.
    if (ownScale_ && (change == ItemVisibleHasChanged || change == ItemSceneHasChanged)) {
        // An item can be visible without being in a scene, so both are checked before sampling
        // goes on.
        if (isVisible() && scene())
            ownScale_->update(scaleInputs(true));
        else
            ownScale_->stop();
    }
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace ovinta
