#pragma once
// The spacing presets of the appearance pages. Never stored: a preset rewrites fields of a style.
#include "model/gallery_style.h"
#include "runtime/enum_text.h"

namespace ovinta {

enum class SpacingPreset { compact, balanced, airy, large };

template <>
struct EnumText<SpacingPreset> {
    static constexpr EnumCase<SpacingPreset> cases[] = {
        {SpacingPreset::compact, u"Tett"},
        {SpacingPreset::balanced, u"Balansert"},
        {SpacingPreset::airy, u"Luftig"},
        {SpacingPreset::large, u"Store ikoner"},
    };
};

// The style with the preset's icon size, spacing, caption gap and corner radii; margins linked
// and icon zoom 1. Every other field stays.
GalleryStyle applied(SpacingPreset preset, const GalleryStyle& style);

}  // namespace ovinta
