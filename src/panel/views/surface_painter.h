#pragma once
// Paints the panel surface: the backing layers of a SurfacePlan (glass, frost, tint, the window
// background), its outline, and the window glass of a PanelBacking. Glass here is painted: a
// translucent sheen with a lit edge, since no blur of the windows behind is possible.
#include "model/color_scheme.h"
#include "panel/gallery_surface.h"
#include "panel/panel_backing.h"

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <vector>

namespace ovinta {

namespace surface_painter {
void paintBacking(QPainter& painter, const QRectF& rect, const SurfacePlan& plan, ColorScheme scheme);
void paintOutline(QPainter& painter, const QRectF& rect, const SurfacePlan& plan);
void paintGlass(QPainter& painter, const QRectF& rect, double radius, PanelBacking::Glass glass, ColorScheme scheme);
// The glass in its two parts: the body, and the lit rim along its edge.
void paintGlassBody(QPainter& painter, const QRectF& rect, double radius, PanelBacking::Glass glass, ColorScheme scheme);
void paintGlassRim(QPainter& painter, const QRectF& rect, double radius, ColorScheme scheme);
// The device pixels of a ring `width` wide along the rounded edge of `rect` (an outline, the
// glass's rim), cut as DeviceImage::ring keeps it: its corners and the edges between them.
std::vector<QRect> ringPieces(const QTransform& device, const QRectF& rect, double radius, double width);
void paintFrost(QPainter& painter, const QRectF& rect, double radius, const QColor& base, ColorScheme scheme);
}  // namespace surface_painter

}  // namespace ovinta
