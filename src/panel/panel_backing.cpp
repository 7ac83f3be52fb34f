/*
 * Fills in the frame first, then returns early when the material has no glass or transparency is
 * reduced, leaving the radius and clipping at their defaults.
 */
#include "panel/panel_backing.h"

namespace ovinta {

PanelBacking PanelBacking::plan(QSizeF size, const GalleryStyle& style, double scale, bool reduceTransparency) {
    PanelBacking b;
    b.frame = QRectF(QPointF(0, 0), size);
    const auto material = style.finish.material;
    if (!usesGlass(material) || reduceTransparency) return b;
    b.glass = material == PanelFinish::Material::clear ? Glass::clear : Glass::regular;
    b.cornerRadius = scale * style.panelRadius();
    b.clipsToCorners = b.glass == Glass::regular;
    return b;
}

}  // namespace ovinta
