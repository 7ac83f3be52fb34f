#include "platform/screen_space.h"

namespace ovinta {

ScreenSpace::ScreenSpace(double mainHeight, QRectF desktop, double scale, QPointF origin)
    : mainHeight_(mainHeight),
      desktop_(desktop),
      scale_(scale > 0 ? scale : 1.0),
      origin_(origin) {}

QPointF ScreenSpace::toWindowList(QPointF p, CoordinateSpace from) const {
    switch (from) {
        case CoordinateSpace::event:
            return {p.x(), mainHeight_ - p.y()};
        case CoordinateSpace::windowList:
            return p;
        case CoordinateSpace::view:
            return (p - origin_) / scale_ + desktop_.topLeft();
    }
    return p;
}

QPointF ScreenSpace::fromWindowList(QPointF p, CoordinateSpace to) const {
    switch (to) {
        case CoordinateSpace::event:
            return {p.x(), mainHeight_ - p.y()};
        case CoordinateSpace::windowList:
            return p;
        case CoordinateSpace::view:
            return (p - desktop_.topLeft()) * scale_ + origin_;
    }
    return p;
}

QPointF ScreenSpace::convert(QPointF point, CoordinateSpace from, CoordinateSpace to) const {
    if (from == to) return point;
    return fromWindowList(toWindowList(point, from), to);
}

QRectF ScreenSpace::convert(const QRectF& rect, CoordinateSpace from, CoordinateSpace to) const {
    if (from == to) return rect;
    QPointF a = convert(rect.topLeft(), from, to);
    QPointF b = convert(rect.bottomRight(), from, to);
    // QRectF's "top" is its smaller y; in event space that is the lower edge, which is what the
    // origin of a rectangle means there, so normalising gives the right origin in every space.
    return QRectF(a, b).normalized();
}

}  // namespace ovinta
