#pragma once
// How the clickable elements of a board answer the pointer: a plate alone, or a plate with a
// small lift for icon buttons. Stored under "pointer.widgetHover" by its text.
#include "runtime/enum_text.h"

namespace ovinta {

class UserDefaults;

enum class WidgetHover { highlight, lift };

inline constexpr auto widgetHoverKey = "pointer.widgetHover";

template <>
struct EnumText<WidgetHover> {
    static constexpr EnumCase<WidgetHover> cases[] = {
        {WidgetHover::highlight, u"Markering"},
        {WidgetHover::lift, u"Markering og løft"},
    };
};

// The stored choice, read each time it is asked for; a missing or unknown text (or no defaults)
// gives `lift`.
WidgetHover storedWidgetHover(const UserDefaults* defaults);

}  // namespace ovinta
