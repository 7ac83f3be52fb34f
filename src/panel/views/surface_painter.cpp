/*
 * Paints rounded panel surfaces as stacks of translucent fills and strokes. paintBacking() goes
 * through the plan's layers in their order, each over the one before, and passes frost and glass
 * on to their own painters; glass is a filled body with a stroked rim on top. The body and the rim
 * can also be painted separately, and ringPieces() gives the device pixels that a rim or outline
 * covers. Painter state changed here is saved and restored, so the caller's pen, hints and opacity
 * survive.
 */
#include "panel/views/surface_painter.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/device_image.h"
#include "runtime/checked_cast.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace ovinta::surface_painter {

using panel_colors::withOpacity;

void paintGlass(QPainter& p, const QRectF& rect, double radius, PanelBacking::Glass glass, ColorScheme scheme) {
    if (glass == PanelBacking::Glass::none) return;
    paintGlassBody(p, rect, radius, glass, scheme);
    paintGlassRim(p, rect, radius, scheme);
}

void paintGlassBody(QPainter& p, const QRectF& rect, double radius, PanelBacking::Glass glass, ColorScheme scheme) {
    if (glass == PanelBacking::Glass::none) return;
    const bool regular = glass == PanelBacking::Glass::regular;
    const bool light = scheme == ColorScheme::light;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Body: regular glass frosts the view behind more than clear glass does.
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    if (light) {
        // The alphas are out of 255: at the top, regular glass covers about 59 % of what lies
        // behind (150) and clear glass about 27 % (70). Both thin out towards the bottom.
        body.setColorAt(0, QColor(255, 255, 255, regular ? 150 : 70));
        body.setColorAt(1, QColor(246, 247, 250, regular ? 120 : 40));
    } else {
        body.setColorAt(0, QColor(58, 60, 66, regular ? 170 : 90));
        body.setColorAt(1, QColor(30, 31, 36, regular ? 150 : 60));
    }
    p.fillPath(continuousRoundedRect(rect, radius), body);
    p.restore();
}

void paintGlassRim(QPainter& p, const QRectF& rect, double radius, ColorScheme scheme) {
    const bool light = scheme == ColorScheme::light;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Refraction at the rim: a lit upper edge and a faint lower one.
    QLinearGradient rim(rect.topLeft(), rect.bottomLeft());
    rim.setColorAt(0, QColor(255, 255, 255, light ? 200 : 110));
    rim.setColorAt(0.35, QColor(255, 255, 255, light ? 40 : 20));
    rim.setColorAt(1, QColor(255, 255, 255, light ? 120 : 60));
    p.setPen(QPen(QBrush(rim), 1.0));
    p.setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on its path, so an inset of half a point keeps the stroke
    // inside `rect`. The radius shrinks by the same half to stay parallel to the edge, and stops
    // at 0.
    p.drawPath(continuousRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max(radius - 0.5, 0.0)));
    p.restore();
}

std::vector<QRect> ringPieces(const QTransform& device, const QRectF& rect, double radius, double width) {
    // Lengths are scaled by m11 alone, so `device` has to scale both axes equally and must not
    // rotate.
    const double scale = device.m11();
    // A corner piece has to hold the whole curve, the ring's width and one spare point. The edges
    // between need only width and spare: a width of 1 at scale 2 gives 4 pixels.
    const double corner = continuousCornerReach * std::max(radius, 0.0) + width + 1;
    return DeviceImage::ring(DeviceImage::pixelsOf(device, rect), checkedCast<int>(std::ceil(corner * scale)),
                             checkedCast<int>(std::ceil((width + 1) * scale)));
}

void paintFrost(QPainter& p, const QRectF& rect, double radius, const QColor& base, ColorScheme scheme) {
    const QPainterPath shape = continuousRoundedRect(rect, radius);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base, bottom = base;
    // The top is slightly denser than the base: alpha 0.5 becomes 0.54, and 0.95 would become
    // 1.026 and is capped at 1.
    top.setAlphaF(std::min(1.0f, base.alphaF() * 1.08f));
    bottom = scheme == ColorScheme::light ? base.darker(104) : base.lighter(112);
    bottom.setAlphaF(base.alphaF());
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(shape, g);
    p.restore();
}

void paintBacking(QPainter& p, const QRectF& rect, const SurfacePlan& plan, ColorScheme scheme) {
    const QPainterPath shape = continuousRoundedRect(rect, plan.cornerRadius);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplied with the caller's opacity rather than replacing it, so a surface drawn at 0.5
    // with a layersOpacity of 0.8 paints at 0.4. It applies to each layer separately, not to the
    // finished stack.
    p.setOpacity(p.opacity() * plan.layersOpacity);
    for (const auto& layer : plan.layers) {
        switch (layer.layer) {
        case SurfacePlan::Layer::windowBackground:
        case SurfacePlan::Layer::tint:
        case SurfacePlan::Layer::thinMaterial:
            p.fillPath(shape, layer.color);
            break;
        case SurfacePlan::Layer::frost:
            paintFrost(p, rect, plan.cornerRadius, layer.color, scheme);
            break;
        // The glass cases take their colours from the scheme and do not use layer.color.
        case SurfacePlan::Layer::regularGlass:
            paintGlass(p, rect, plan.cornerRadius, PanelBacking::Glass::regular, scheme);
            break;
        case SurfacePlan::Layer::clearGlass:
            paintGlass(p, rect, plan.cornerRadius, PanelBacking::Glass::clear, scheme);
            break;
        }
    }
    p.restore();
}

void paintOutline(QPainter& p, const QRectF& rect, const SurfacePlan& plan) {
    if (!plan.outline) return;
    // With a width of 2 the path is inset by 1 on each side and a corner radius of 20 becomes 19,
    // so the stroke's outer edge lies on `rect`.
    const double w = plan.outline->width;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(plan.outline->color, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Stroked inside the edge.
    p.drawPath(continuousRoundedRect(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max(plan.cornerRadius - w / 2, 0.0)));
    p.restore();
}

}  // namespace ovinta::surface_painter
