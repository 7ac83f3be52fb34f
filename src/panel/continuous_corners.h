#pragma once
// The rounded rectangle with continuous ("squircle") corners that the panel, its tiles and the
// boards are cut to: the curvature eases in along about 1.53 radii of each edge instead of
// jumping at a quarter circle.
#include <QPainterPath>
#include <QRectF>

namespace ovinta {

QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

}  // namespace ovinta
