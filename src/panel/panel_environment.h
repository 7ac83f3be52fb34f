#pragma once
// The accessibility display options and the system appearance as the panel's views read them.
#include "model/color_scheme.h"

namespace ovinta {

class DisplayOptions;

struct PanelEnvironment {
    bool reduceMotion = false;
    bool reduceTransparency = false;
    bool increaseContrast = false;
    ColorScheme appearance = ColorScheme::light;

    // Defaults when there are no display options.
    static PanelEnvironment of(const DisplayOptions* options);

    friend bool operator==(const PanelEnvironment&, const PanelEnvironment&) = default;
};

}  // namespace ovinta
