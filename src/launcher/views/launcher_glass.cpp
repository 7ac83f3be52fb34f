/*
 * Fills the rounded shape with the scheme's window background at 0.72 opacity, then paints the
 * regular glass over it with the same rect and radius; the painter's state is restored in between.
 */
#include "launcher/views/launcher_glass.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/surface_painter.h"

namespace ovinta {

void paintLauncherGlass(QPainter& painter, const QRectF& rect, double radius, ColorScheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(rect, radius), panel_colors::withOpacity(panel_colors::windowBackground(scheme), 0.72));
    painter.restore();
    surface_painter::paintGlass(painter, rect, radius, PanelBacking::Glass::regular, scheme);
}

}  // namespace ovinta
