/*
 * Fixed colour pairs chosen by scheme, plus the translation of a finish's scheme choice into an
 * optional override.
 */
#include "panel/panel_color_scheme.h"

#include <algorithm>

namespace ovinta {

PanelColorScheme PanelColorScheme::of(PanelFinish::Scheme scheme) {
    switch (scheme) {
    case PanelFinish::Scheme::automatic: return {};
    case PanelFinish::Scheme::light: return {ColorScheme::light};
    case PanelFinish::Scheme::dark: return {ColorScheme::dark};
    }
    // Reached only if the value matches no enumerator; it then forces nothing, like automatic.
    return {};
}

namespace panel_colors {

QColor primary(ColorScheme s) { return s == ColorScheme::light ? QColor(0, 0, 0) : QColor(255, 255, 255); }

QColor secondary(ColorScheme s) {
    // Partly transparent, so the text takes on some of whatever lies behind it.
    return s == ColorScheme::light ? QColor(0, 0, 0, 128) : QColor(255, 255, 255, 140);
}

QColor accent(ColorScheme s) { return s == ColorScheme::light ? QColor(0, 122, 255) : QColor(10, 132, 255); }

QColor red(ColorScheme s) { return s == ColorScheme::light ? QColor(255, 59, 48) : QColor(255, 69, 58); }

QColor windowBackground(ColorScheme s) {
    return s == ColorScheme::light ? QColor(236, 236, 236) : QColor(50, 50, 50);
}

QColor thinMaterial(ColorScheme s) {
    return s == ColorScheme::light ? QColor(246, 246, 246, 200) : QColor(40, 40, 40, 200);
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the existing alpha instead of replacing it: thinMaterial's 200 of 255 at opacity 0.5
    // ends near 0.39.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

}  // namespace panel_colors
}  // namespace ovinta
