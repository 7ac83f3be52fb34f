/*
 * Looks up the hover response; a failure at any of the three steps falls through to one default.
 */
#include "panel/widget_hover.h"

#include "platform/user_defaults.h"

namespace ovinta {

WidgetHover storedWidgetHover(const UserDefaults* defaults) {
    if (defaults)
        if (auto text = defaults->text(QString::fromLatin1(widgetHoverKey)))
            if (auto hover = fromRaw<WidgetHover>(*text)) return *hover;
    return WidgetHover::lift;
}

}  // namespace ovinta
