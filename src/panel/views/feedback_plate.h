#pragma once
// Paints the plate of a board element's hover and press feedback behind an element with that
// frame, when the feedback shows one: a continuous rounded plate in the primary colour with a
// 1-point border inside its edge.
#include "model/color_scheme.h"
#include "panel/widget_feedback.h"

#include <QPainter>
#include <QRectF>

namespace ovinta {

void paintFeedbackPlate(QPainter& painter, const WidgetFeedback& feedback, const QRectF& frame, ColorScheme scheme);

}  // namespace ovinta
