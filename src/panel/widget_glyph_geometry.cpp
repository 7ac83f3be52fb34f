/*
 * Derives a glyph's sizes from its icon side: the body first, then the plate, whose size decides
 * the radius and the frame.
 */
#include "panel/widget_glyph_geometry.h"

#include <algorithm>

namespace ovinta {

double WidgetGlyphGeometry::surround(const WidgetSizing& sizing) {
    // The override is read held to 0...16 already.
    if (auto padding = sizing.padding()) return 2 * *padding;
    return 10;
}

WidgetGlyphGeometry WidgetGlyphGeometry::make(double side, double limit, const WidgetSizing& sizing) {
    WidgetGlyphGeometry g;
    g.side = side;
    g.inner = side * innerRatio;
    // Side 64, no padding override and no limit: inner 51.5, plate 61.5, radius about 17.3, frame
    // 64.
    g.plate = std::min(g.inner + surround(sizing), limit);
    g.radius = g.inner * 0.255 + (g.plate - g.inner) * 5 / 12;
    g.frame = std::max(side, g.plate);
    return g;
}

}  // namespace ovinta
