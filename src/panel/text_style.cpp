/*
 * Maps each style to a size and a default weight, which font() combines through SystemFont, so the
 * family and the unit conversion stay in one place.
 */
#include "panel/text_style.h"

namespace ovinta {

double TextStyles::size(TextStyle style) {
    switch (style) {
    case TextStyle::title2: return 17;
    case TextStyle::title3: return 15;
    case TextStyle::headline: return 13;
    case TextStyle::body: return 13;
    case TextStyle::callout: return 12;
    case TextStyle::caption: return 10;
    }
    return 13;
}

SystemFont::Weight TextStyles::weight(TextStyle style) {
    return style == TextStyle::headline ? SystemFont::Weight::semibold : SystemFont::Weight::regular;
}

QFont TextStyles::font(TextStyle style, std::optional<SystemFont::Weight> weight) {
    // The weight parameter hides the method of that name, hence the qualified call.
    return SystemFont::font(size(style), weight.value_or(TextStyles::weight(style)));
}

}  // namespace ovinta
