#pragma once
// The backgrounds a settings preview can stand on, each with its display title.
#include "runtime/enum_text.h"

namespace ovinta {

enum class PreviewPattern { silk, lines, light, dark };

template <>
struct EnumText<PreviewPattern> {
    static constexpr EnumCase<PreviewPattern> cases[] = {
        {PreviewPattern::silk, u"Silke"},
        {PreviewPattern::lines, u"Rutenett for glass"},
        {PreviewPattern::light, u"Lys bakgrunn"},
        {PreviewPattern::dark, u"Mørk bakgrunn"},
    };
};

}  // namespace ovinta
