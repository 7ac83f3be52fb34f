#pragma once
// The direction of the lid's last registered movement, and the profile a page edits.
#include "runtime/enum_text.h"

namespace ovinta {

enum class LidDirection { closing, opening };

template <>
struct EnumText<LidDirection> {
    static constexpr EnumCase<LidDirection> cases[] = {
        {LidDirection::closing, u"Lukking"},
        {LidDirection::opening, u"Åpning"},
    };
};

}  // namespace ovinta
