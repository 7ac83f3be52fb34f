/*
 * Derives the surface from the plan's fields on each call, and takes the content's scheme from
 * that surface, so the background and content agree on it.
 */
#include "panel/panel_content_plan.h"

#include "panel/panel_color_scheme.h"

namespace ovinta {

GallerySurface PanelContentPlan::surface() const {
    GallerySurface s;
    s.style = style;
    s.preview = preview || embedded;
    s.opaque = environment.reduceTransparency;
    s.increasedContrast = environment.increaseContrast;
    s.scheme = PanelColorScheme::of(style.finish.scheme).resolve(environment.appearance);
    return s;
}

ColorScheme PanelContentPlan::scheme() const {
    const auto s = surface();
    return s.plan().contentScheme.value_or(s.scheme);
}

}  // namespace ovinta
