/*
 * Builds a closed path clockwise from the top edge, each corner made of three cubic curves that
 * mirror those of the other corners. Rectangles too small for the long corner curve get Qt's
 * ordinary rounded rectangle, and a zero radius gives a plain one.
 */
#include "panel/continuous_corners.h"

#include <algorithm>

namespace ovinta {

namespace {
constexpr double reach = continuousCornerReach;
}

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    // Negative widths or heights are flipped first; a rectangle without area yields an empty path.
    const QRectF r = rect.normalized();
    if (r.isEmpty()) return path;
    radius = std::max(radius, 0.0);
    const double half = std::min(r.width(), r.height()) / 2;
    if (radius <= 0) {
        path.addRect(r);
        return path;
    }
    // Two corners share each side, so each may use at most half of the shorter one. Radius 10
    // needs 15.29 points, hence a shorter side of at least 30.58.
    if (radius * reach > half) {
        // Too tight for the eased corner: an ordinary rounded rectangle (a capsule at most).
        const double c = std::min(radius, half);
        path.addRoundedRect(r, c, c);
        return path;
    }
    const double x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    const double k = radius;
    path.moveTo(x0 + reach * k, y0);
    // Top right.
    path.lineTo(x1 - reach * k, y0);
    // The first control points stay on the edge, so the curve leaves it without a kink. The
    // offsets recur mirrored in all four corners and must change together, or the corners stop
    // matching.
    path.cubicTo(x1 - 1.08849323 * k, y0, x1 - 0.86840689 * k, y0, x1 - 0.63149399 * k, y0 + 0.07491100 * k);
    path.cubicTo(x1 - 0.37282392 * k, y0 + 0.16905899 * k, x1 - 0.16905899 * k, y0 + 0.37282392 * k,
                 x1 - 0.07491100 * k, y0 + 0.63149399 * k);
    path.cubicTo(x1, y0 + 0.86840689 * k, x1, y0 + 1.08849323 * k, x1, y0 + reach * k);
    // Bottom right.
    path.lineTo(x1, y1 - reach * k);
    path.cubicTo(x1, y1 - 1.08849323 * k, x1, y1 - 0.86840689 * k, x1 - 0.07491100 * k, y1 - 0.63149399 * k);
    path.cubicTo(x1 - 0.16905899 * k, y1 - 0.37282392 * k, x1 - 0.37282392 * k, y1 - 0.16905899 * k,
                 x1 - 0.63149399 * k, y1 - 0.07491100 * k);
    path.cubicTo(x1 - 0.86840689 * k, y1, x1 - 1.08849323 * k, y1, x1 - reach * k, y1);
    // Bottom left.
    path.lineTo(x0 + reach * k, y1);
    path.cubicTo(x0 + 1.08849323 * k, y1, x0 + 0.86840689 * k, y1, x0 + 0.63149399 * k, y1 - 0.07491100 * k);
    path.cubicTo(x0 + 0.37282392 * k, y1 - 0.16905899 * k, x0 + 0.16905899 * k, y1 - 0.37282392 * k,
                 x0 + 0.07491100 * k, y1 - 0.63149399 * k);
    path.cubicTo(x0, y1 - 0.86840689 * k, x0, y1 - 1.08849323 * k, x0, y1 - reach * k);
    // Top left.
    path.lineTo(x0, y0 + reach * k);
    path.cubicTo(x0, y0 + 1.08849323 * k, x0, y0 + 0.86840689 * k, x0 + 0.07491100 * k, y0 + 0.63149399 * k);
    path.cubicTo(x0 + 0.16905899 * k, y0 + 0.37282392 * k, x0 + 0.37282392 * k, y0 + 0.16905899 * k,
                 x0 + 0.63149399 * k, y0 + 0.07491100 * k);
    path.cubicTo(x0 + 0.86840689 * k, y0, x0 + 1.08849323 * k, y0, x0 + reach * k, y0);
    // The last curve already ends at the starting point, so closing adds no visible edge.
    path.closeSubpath();
    return path;
}

}  // namespace ovinta
