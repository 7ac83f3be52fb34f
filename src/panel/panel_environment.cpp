#include "panel/panel_environment.h"

#include "platform/display_options.h"

namespace ovinta {

// Copies the display options into plain values once; later changes to the options do not reach the
// copy, so callers must build a new one.
PanelEnvironment PanelEnvironment::of(const DisplayOptions* o) {
    PanelEnvironment e;
    if (!o) return e;
    e.reduceMotion = o->reduceMotion();
    e.reduceTransparency = o->reduceTransparency();
    e.increaseContrast = o->increaseContrast();
    e.appearance = o->appearance() == SystemAppearance::dark ? ColorScheme::dark : ColorScheme::light;
    return e;
}

}  // namespace ovinta
