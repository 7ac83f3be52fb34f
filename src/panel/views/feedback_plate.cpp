/*
 * Paints a widget's feedback plate, a translucent fill with a thin border in the scheme's primary
 * colour, or nothing while the feedback shows none.
 */
#include "panel/views/feedback_plate.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

void paintFeedbackPlate(QPainter& p, const WidgetFeedback& feedback, const QRectF& frame, ColorScheme scheme) {
    if (!feedback.plateShown()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = feedback.plate(frame);
    // Capped at half the shorter side: a 40 by 10 plate gets at most 5.
    const double radius = std::min(feedback.plateRadius(), std::min(plate.width(), plate.height()) / 2);
    const QColor ink = primary(scheme);
    p.fillPath(continuousRoundedRect(plate, radius), withOpacity(ink, feedback.fillOpacity()));
    p.setPen(QPen(withOpacity(ink, feedback.borderOpacity()), 1));
    p.setBrush(Qt::NoBrush);
    // Half a unit in, the one-unit pen stays within the plate, and the reduced radius keeps both
    // curves parallel.
    p.drawPath(continuousRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), std::max(radius - 0.5, 0.0)));
    p.restore();
}

}  // namespace ovinta
