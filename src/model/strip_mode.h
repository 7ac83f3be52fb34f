#pragma once
// How a scrolling strip follows the selection, stored per presentation by its text.
#include "runtime/enum_text.h"

namespace ovinta {

class UserDefaults;

enum class StripMode { standard, bounded, circular };

template <>
struct EnumText<StripMode> {
    static constexpr EnumCase<StripMode> cases[] = {
        {StripMode::standard, u"Som før"},
        {StripMode::bounded, u"A · Begrenset"},
        {StripMode::circular, u"B · Uendelig"},
    };
};

inline constexpr auto galleryStripKey = "navigation.gallery";
inline constexpr auto compactStripKey = "navigation.compact";

// The stored modes, read each time: "navigation.gallery" for the Galleri window strip,
// "navigation.compact" for the compact row (and the Fokus row). A missing or unknown text gives
// circular.
StripMode galleryStripMode(const UserDefaults& defaults);
StripMode compactStripMode(const UserDefaults& defaults);

}  // namespace ovinta
