/*
 * Copies a style and overwrites its spacing fields from one row of a preset table, with the
 * style's layout deciding some of the values.
 */
#include "model/spacing_preset.h"

#include <algorithm>

namespace ovinta {

GalleryStyle applied(SpacingPreset preset, const GalleryStyle& style) {
    struct Row {
        double iconSize, iconInset, gap, galleryGap, inset, galleryInset, captionGap, markRadius, radius;
    };
    // Zeroed so that a value outside the enum gives zeros, not indeterminate numbers.
    Row row{};
    switch (preset) {
    case SpacingPreset::compact: row = {48, 2, 4, 8, 8, 8, 2, 12, 19}; break;
    case SpacingPreset::balanced: row = {76, 5, 8, 14, 14, 16, 5, 21, 30}; break;
    case SpacingPreset::airy: row = {82, 10, 18, 18, 24, 24, 9, 24, 38}; break;
    case SpacingPreset::large: row = {104, 4, 10, 10, 16, 16, 6, 27, 34}; break;
    }
    const bool gallery = style.layout == GalleryStyle::Layout::gallery;
    GalleryStyle s = style;
    s.setIconSize(row.iconSize);
    s.setIconInset(row.iconInset);
    // Balanced gives a gap of 14 in the gallery layout and 8 in the others.
    s.setGap(gallery ? row.galleryGap : row.gap);
    s.setInset(gallery ? row.galleryInset : row.inset);
    s.setLinkedMargins(true);
    double captionGap = row.captionGap;
    // In a grid the caption gap is at least 8: compact's 2, balanced's 5 and large's 6 are raised,
    // airy's 9 stays.
    if (style.layout == GalleryStyle::Layout::grid) captionGap = std::max(captionGap, 8.0);
    s.setCaptionGap(captionGap);
    s.setIconZoom(1);
    s.setMarkRadius(row.markRadius);
    s.setRadius(row.radius);
    return s;
}

}  // namespace ovinta
