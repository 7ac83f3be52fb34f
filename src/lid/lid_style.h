#pragma once
// The eighteen lid effect styles, stored by their Norwegian name; the declaration order is the
// order of every list of styles.
#include "lid/lid_controls.h"
#include "runtime/enum_text.h"

#include <QString>

namespace ovinta {

enum class LidStyle {
    depth, blur, dither, glitch, grain, pixels, wave, shade, eclipse,
    aurora, pleats, terrain, iris, velvet, phosphor, prism, vortex, page,
};

template <>
struct EnumText<LidStyle> {
    static constexpr EnumCase<LidStyle> cases[] = {
        {LidStyle::depth, u"Dybde og slør"},
        {LidStyle::blur, u"Slør"},
        {LidStyle::dither, u"Dither"},
        {LidStyle::glitch, u"RGB-glitch"},
        {LidStyle::grain, u"Filmkorn"},
        {LidStyle::pixels, u"Piksler"},
        {LidStyle::wave, u"Bølge"},
        {LidStyle::shade, u"Lys og skygge"},
        {LidStyle::eclipse, u"Formørkelse"},
        {LidStyle::aurora, u"Nordlys"},
        {LidStyle::pleats, u"Origami"},
        {LidStyle::terrain, u"Terreng"},
        {LidStyle::iris, u"Iris"},
        {LidStyle::velvet, u"Fløyel"},
        {LidStyle::phosphor, u"Fosfor"},
        {LidStyle::prism, u"Prisme"},
        {LidStyle::vortex, u"Malstrøm"},
        {LidStyle::page, u"Bokside"},
    };
};

// The display title and the one-line description, through localisation.
QString title(LidStyle style);
QString hint(LidStyle style);
// The style's own adjustments before the user changes any.
LidControls defaults(LidStyle style);
// Whether the style draws from a still of the built-in display (and so needs screen recording);
// the veils and the plain shade draw without one.
constexpr bool needsScreenImage(LidStyle style) {
    return style != LidStyle::shade && style != LidStyle::iris && style != LidStyle::velvet &&
           style != LidStyle::phosphor;
}

}  // namespace ovinta
