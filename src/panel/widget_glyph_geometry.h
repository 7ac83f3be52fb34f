#pragma once
// The icon frame of grid-like board elements (application shortcuts, bookmark icons): the icon
// square, and the plate the glyph draws itself behind it while its button is hovered or pressed.
// The frame already holds the plate, so the layout does not move when the plate turns on.
#include "model/widget_sizing.h"

namespace ovinta {

struct WidgetGlyphGeometry {
    static constexpr double innerRatio = 0.8046875;
    static constexpr double fillOpacity = 0.15;

    double side = 0;    // the icon's square
    double inner = 0;   // the icon's visible body
    double plate = 0;   // the plate's side
    double radius = 0;  // the plate's continuous corners
    double frame = 0;   // the glyph's square in the layout

    // `limit` is the largest plate allowed (infinity: none).
    static WidgetGlyphGeometry make(double side, double limit, const WidgetSizing& sizing);
    // The room an icon's surroundings take in all: 10 without a padding override, else twice
    // the override.
    static double surround(const WidgetSizing& sizing);

    static double borderOpacity(bool increaseContrast) { return increaseContrast ? 0.75 : 0.25; }

    friend bool operator==(const WidgetGlyphGeometry&, const WidgetGlyphGeometry&) = default;
};

}  // namespace ovinta
