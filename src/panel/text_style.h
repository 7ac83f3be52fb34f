#pragma once
// The system's text styles as the board's tiles use them, in points of the unscaled geometry:
// title 2 (17), title 3 (15), headline (13 semibold), body (13), callout (12), caption (10).
#include "panel/system_font.h"

#include <QFont>

#include <optional>

namespace ovinta {

enum class TextStyle { title2, title3, headline, body, callout, caption };

struct TextStyles {
    static double size(TextStyle style);
    static SystemFont::Weight weight(TextStyle style);
    // The style's font, with another weight when one is given.
    static QFont font(TextStyle style, std::optional<SystemFont::Weight> weight = std::nullopt);
};

}  // namespace ovinta
