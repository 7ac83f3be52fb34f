#pragma once
// The launcher's regular glass: the window ground, mostly opaque, under the painted glass, so that
// what lies behind the floating panel does not show through its text (nothing here can blur it).
#include "model/color_scheme.h"

#include <QPainter>
#include <QRectF>

namespace ovinta {

void paintLauncherGlass(QPainter& painter, const QRectF& rect, double radius, ColorScheme scheme);

}  // namespace ovinta
