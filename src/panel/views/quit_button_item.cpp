/*
 * Draws a round button and runs its action when a left press and the release after it both fall
 * inside the circle. circle() is the common measure: painting, shape() and through it both mouse
 * handlers depend on it, so what is seen and what can be hit stay the same.
 */
#include "panel/views/quit_button_item.h"

#include "panel/quit_hover.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ovinta {

namespace {
const QColor systemRed(255, 59, 48);
constexpr double padding = 2;
}  // namespace

QuitButtonItem::QuitButtonItem(QString name, double side, std::function<void()> action, QGraphicsItem* parent)
    : QGraphicsObject(parent), name_(std::move(name)), side_(side), action_(std::move(action)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setToolTip(accessibilityLabel());
    // Above the tile's own drawing and its badge.
    setZValue(2);
}

QString QuitButtonItem::accessibilityLabel() const { return QuitHover::helpText(name_); }

// A side of 22 gives a circle 18 wide at (2, 2). A side below 4 gives an empty circle rather than
// a negative width.
QRectF QuitButtonItem::circle() const {
    return QRectF(padding, padding, std::max(side_ - 2 * padding, 0.0), std::max(side_ - 2 * padding, 0.0));
}

void QuitButtonItem::trigger() {
    if (action_) action_();
}

// Leaves room for the shadow, which reaches 3 points below the circle: with a side of 22 the
// circle ends at 20, the shadow at 23 and these bounds at 25.
QRectF QuitButtonItem::boundingRect() const { return QRectF(0, 0, side_, side_).adjusted(-2, -2, 2, 3); }

QPainterPath QuitButtonItem::shape() const {
    QPainterPath path;
    path.addEllipse(circle());
    return path;
}

void QuitButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = circle();
    // Shadow: black at 28 %, radius 2, one point down.
    for (int i = 3; i >= 1; --i) {
        QColor s(0, 0, 0);
        // Each of the three ellipses has alpha 0.14. Where all overlap they add up to about 0.36,
        // and the outermost ring keeps 0.14, which makes the edge soft.
        s.setAlphaF(0.28f / 3 * 1.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        const double grow = 2.0 * i / 3;
        p.drawEllipse(c.translated(0, 1).adjusted(-grow, -grow, grow, grow));
    }
    p.setBrush(systemRed);
    p.drawEllipse(c);
    // The minus of a heavy 0.46 × side font: a short thick bar with round ends.
    const double font = 0.46 * side_;
    const double length = 0.72 * font;
    const double thickness = std::max(0.17 * font, 1.5);
    p.setPen(QPen(Qt::white, thickness, Qt::SolidLine, Qt::RoundCap));
    const QPointF mid = c.center();
    // The round caps add half a thickness at either end, so the line is drawn shorter by that much
    // to keep the bar at `length`.
    p.drawLine(QPointF(mid.x() - length / 2 + thickness / 2, mid.y()), QPointF(mid.x() + length / 2 - thickness / 2, mid.y()));
    QColor ring = Qt::white;
    ring.setAlphaF(0.86f);
    p.setPen(QPen(ring, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void QuitButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting the press makes the item the mouse grabber, so the release arrives here even when
    // the pointer has left the circle; an ignored press goes on to the items below.
    if (shape().contains(event->pos())) event->accept();
    else event->ignore();
}

void QuitButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (shape().contains(event->pos())) trigger();
}

}  // namespace ovinta
