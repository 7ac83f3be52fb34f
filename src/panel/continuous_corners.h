#pragma once
// The rounded rectangle with continuous ("squircle") corners that the panel, its tiles and the
// boards are cut to: the curvature eases in along about 1.53 radii of each edge instead of
// jumping at a quarter circle.
#include <QPainterPath>
#include <QRectF>

namespace ovinta {

// How far along each edge from the corner the curve reaches, in radii.
constexpr double continuousCornerReach = 1.52866483;

QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

}  // namespace ovinta
