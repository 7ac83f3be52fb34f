#pragma once
// The colour scheme forced on panel content, and the few system colours the panel draws with in
// each scheme (the stand-in's own palette: there are no system colours to read here).
#include "model/color_scheme.h"
#include "model/panel_finish.h"

#include <QColor>

#include <optional>

namespace ovinta {

struct PanelColorScheme {
    // None leaves the surrounding scheme alone.
    std::optional<ColorScheme> scheme;

    ColorScheme resolve(ColorScheme surrounding) const { return scheme.value_or(surrounding); }
    // The finish's choice: automatic forces nothing.
    static PanelColorScheme of(PanelFinish::Scheme scheme);

    friend bool operator==(const PanelColorScheme&, const PanelColorScheme&) = default;
};

namespace panel_colors {
// Text and symbols.
QColor primary(ColorScheme scheme);
QColor secondary(ColorScheme scheme);
// The accent (system blue) and the red of destructive controls.
QColor accent(ColorScheme scheme);
QColor red(ColorScheme scheme);
// The window background of Reduce Transparency and of the "Uten glass" base.
QColor windowBackground(ColorScheme scheme);
// The thin material drawn in previews in place of the frost.
QColor thinMaterial(ColorScheme scheme);
// `color` with its alpha multiplied by `opacity` (clamped to 0...1).
QColor withOpacity(QColor color, double opacity);
}  // namespace panel_colors

}  // namespace ovinta
