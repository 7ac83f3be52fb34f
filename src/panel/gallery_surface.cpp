/*
 * Turns a finish and the accessibility flags into a list of layers to paint from the bottom up.
 * Three exclusive cases choose the layers: an opaque window colour, a base with a tint over it, or
 * a tint with glass that is added only in a preview. The halo and the outline are decided
 * separately from that choice.
 */
#include "panel/gallery_surface.h"

#include "panel/panel_color_scheme.h"

#include <algorithm>

namespace ovinta {

using panel_colors::withOpacity;
using Material = PanelFinish::Material;

bool SurfacePlan::has(Layer layer) const {
    return std::any_of(layers.begin(), layers.end(), [layer](const Fill& f) { return f.layer == layer; });
}

SurfacePlan GallerySurface::plan() const {
    SurfacePlan p;
    const auto& f = style.finish;
    p.cornerRadius = style.panelRadius();
    // Judged by the tint's strength after transparency: amount 0.5 at transparency 0.6 counts as
    // 0.2. When opaque, it stays empty and the surrounding scheme applies.
    if (!opaque) p.contentScheme = f.tint.foregroundScheme(f.tintAmount() * (1 - f.transparency()));
    const ColorScheme effective = p.contentScheme.value_or(scheme);
    const bool drawn = f.material == Material::frosted || f.material == Material::plain;
    p.halo = !opaque && drawn && f.transparency() >= 0.55;
    p.haloColor = effective == ColorScheme::light ? QColor(Qt::white) : QColor(Qt::black);
    p.haloRadius = p.halo ? 1 : 0;
    if (!p.halo) p.haloColor = QColor(Qt::transparent);

    if (opaque) {
        p.layers.push_back({SurfacePlan::Layer::windowBackground, panel_colors::windowBackground(scheme)});
    } else if (drawn) {
        p.layersOpacity = 1 - f.transparency();
        if (f.material == Material::plain)
            p.layers.push_back({SurfacePlan::Layer::windowBackground, panel_colors::windowBackground(scheme)});
        else if (preview)
            p.layers.push_back({SurfacePlan::Layer::thinMaterial, panel_colors::thinMaterial(scheme)});
        else
            p.layers.push_back({SurfacePlan::Layer::frost, panel_colors::thinMaterial(scheme)});
        p.layers.push_back({SurfacePlan::Layer::tint, withOpacity(f.tint.color(), f.tintAmount())});
    } else {
        // The group opacity stays 1 in this case, so transparency is multiplied into the tint's
        // own alpha. Doing both would fade the tint twice.
        p.layers.push_back({SurfacePlan::Layer::tint, withOpacity(f.tint.color(), f.tintAmount() * (1 - f.transparency()))});
        if (preview) {
            const bool regular = f.material == Material::regular;
            p.layers.push_back({regular ? SurfacePlan::Layer::regularGlass : SurfacePlan::Layer::clearGlass,
                                QColor(Qt::transparent)});
            p.clipGlass = regular;
        }
    }

    // Increased contrast widens a thin or absent border to at least 1, so an outline is then
    // present whatever the style says.
    const double width = increasedContrast ? std::max(f.borderWidth(), 1.0) : f.borderWidth();
    const double opacity = increasedContrast ? 0.75 : f.borderOpacity();
    if (width > 0) p.outline = SurfacePlan::Outline{withOpacity(f.border.color(), opacity), width};
    return p;
}

}  // namespace ovinta
