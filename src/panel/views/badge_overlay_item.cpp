/*
 * Turns the badge, side, style and replaced flag into one BadgeOverlay and draws it. A setter that
 * sees a real change rebuilds overlay_ through relayout(), and painting works from that result.
 * The static functions hold no state: they map the overlay's own coordinates onto whatever box
 * they are given, shape first, since the label lies on top of it.
 */
#include "panel/views/badge_overlay_item.h"

#include "panel/continuous_corners.h"
#include "panel/views/panel_text.h"
#include "runtime/checked_cast.h"

#include <QPainterPath>

#include <cmath>

namespace ovinta {

namespace {

// A soft shadow under `shape`: layers growing out to the radius, fading outwards.
void paintShadow(QPainter& p, const QPainterPath& shape, const BadgeOverlay& o) {
    // A radius of 1.5 gives 3 layers with spreads 1.5, 1 and 0.5. Each pen is twice its spread
    // wide because a stroke is centred on the outline, so half of it falls inside. The strokes
    // overlap near the outline, which makes the shadow densest there.
    const int layers = std::max(2, checkedCast<int>(std::ceil(o.shadowRadius * 2)));
    p.save();
    p.translate(o.shadowOffset);
    p.setBrush(Qt::NoBrush);
    for (int i = layers; i >= 1; --i) {
        const double spread = o.shadowRadius * double(i) / layers;
        QColor c(0, 0, 0);
        c.setAlphaF(float(o.shadowOpacity / layers * 1.6));
        p.setPen(QPen(c, 2 * spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    QColor core(0, 0, 0);
    core.setAlphaF(float(o.shadowOpacity));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawPath(shape);
    p.restore();
}

PanelText labelText(const BadgeOverlay& o) {
    PanelText t;
    t.text = o.text;
    t.font = o.font();
    t.color = Qt::white;
    t.minimumScale = BadgeOverlay::minimumScale;
    return t;
}

}  // namespace

BadgeOverlayItem::BadgeOverlayItem(double side, GalleryStyle style, QGraphicsItem* parent)
    : QGraphicsObject(parent), side_(side), style_(std::move(style)) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    relayout();
}

void BadgeOverlayItem::setBadge(std::optional<AppBadge> badge) {
    if (badge == badge_) return;
    badge_ = std::move(badge);
    relayout();
}

void BadgeOverlayItem::setReplaced(bool replaced) {
    if (replaced == replaced_) return;
    replaced_ = replaced;
    relayout();
}

void BadgeOverlayItem::setSide(double side) {
    if (side == side_) return;
    // Must run before side_ changes: boundingRect() is computed from side_, and the scene needs
    // the old bounds to update its index and repaint the area left behind.
    prepareGeometryChange();
    side_ = side;
    relayout();
}

void BadgeOverlayItem::relayout() {
    overlay_ = BadgeOverlay::make(badge_, side_, style_, replaced_);
    update();
}

QRectF BadgeOverlayItem::boundingRect() const {
    // The shadow may reach past the box's edge when the badge sits on it.
    const double m = std::max(side_ * 0.025, 1.0) + 2;
    // A side of 100 gives a margin of 4.5, a side of 20 gives 3.
    return QRectF(0, 0, side_, side_).adjusted(-m, -m, m, m);
}

void BadgeOverlayItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    paint(*painter, QRectF(0, 0, side_, side_), overlay_);
}

QFont BadgeOverlayItem::drawnFont(const BadgeOverlay& overlay) {
    // Built from the same labelText() and width as paintLabel(), in overlay coordinates, so before
    // any scaling by inBox().
    return labelText(overlay).fittedFont(overlay.textBox.width());
}

QString BadgeOverlayItem::drawnText(const BadgeOverlay& overlay) {
    return labelText(overlay).fittedText(overlay.textBox.width());
}

void BadgeOverlayItem::paint(QPainter& p, const QRectF& box, const BadgeOverlay& o) {
    paintShape(p, box, o);
    paintLabel(p, box, o);
}

namespace {

// Draws with the painter in the overlay's coordinates: `box` as the overlay's side.
template <typename Draw>
void inBox(QPainter& p, const QRectF& box, const BadgeOverlay& o, Draw draw) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // One factor from the widths serves both axes: an overlay made for side 128 in a box 64 wide
    // is drawn at 0.5. A side of zero skips the division.
    if (o.side > 0 && box.width() != o.side) p.scale(box.width() / o.side, box.width() / o.side);
    draw();
    p.restore();
}

}  // namespace

void BadgeOverlayItem::paintShape(QPainter& p, const QRectF& box, const BadgeOverlay& o) {
    if (o.isEmpty()) return;
    inBox(p, box, o, [&] {
        QPainterPath shape;
        if (o.kind == BadgeOverlay::Kind::dot) shape.addEllipse(o.frame);
        else shape = continuousRoundedRect(o.frame, o.frame.height() / 2);
        paintShadow(p, shape, o);
        p.setPen(Qt::NoPen);
        p.setBrush(o.fill());
        p.drawPath(shape);
        if (o.kind == BadgeOverlay::Kind::dot) {
            const double w = o.borderWidth;
            p.setPen(QPen(o.border(), w));
            p.setBrush(Qt::NoBrush);
            // Inset by half the pen so that the border's outer edge meets the frame: a width of 2
            // covers the outermost 2 units of the dot.
            p.drawEllipse(o.frame.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        }
    });
}

void BadgeOverlayItem::paintLabel(QPainter& p, const QRectF& box, const BadgeOverlay& o) {
    if (o.isEmpty() || o.kind != BadgeOverlay::Kind::label) return;
    inBox(p, box, o, [&] { labelText(o).paint(p, o.textBox); });
}

QRectF BadgeOverlayItem::reach(const QRectF& box, const BadgeOverlay& o) {
    if (o.isEmpty()) return {};
    const double k = o.side > 0 ? box.width() / o.side : 1;
    // The shadow's widest pen, its offset, and a point for anti-aliasing.
    const double out = (o.shadowRadius + std::max(std::abs(o.shadowOffset.x()), std::abs(o.shadowOffset.y()))) * k + 1;
    return QRectF(box.topLeft() + o.frame.topLeft() * k, o.frame.size() * k).adjusted(-out, -out, out, out);
}

}  // namespace ovinta
