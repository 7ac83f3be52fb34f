/*
 * Turns the stored delay into two offsets from the key press, or into none when the panel should
 * show at once.
 */
#include "app/show_delay.h"

#include "platform/user_defaults.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

double ShowDelay::storedMS(const UserDefaults& defaults) {
    return defaults.number(QStringLiteral("switcher.showDelayMS")).value_or(defaultMS);
}

std::optional<ShowDelay> ShowDelay::forSession(double storedMS, bool fromButton, bool selectOnRelease) {
    if (fromButton || !selectOnRelease) return std::nullopt;
    const double ms = std::isnan(storedMS) ? maximumMS : std::min(storedMS, maximumMS);
    if (!(ms > 0)) return std::nullopt;
    // 120 ms stages at 20 ms and reveals at 120 ms; 350 ms would stage at about 58 ms, so the
    // limit makes it 24 ms.
    return ShowDelay{fromMilliseconds(std::min(ms / 6, stagingLimitMS)), fromMilliseconds(ms)};
}

std::optional<ShowDelay> ShowDelay::forSession(const UserDefaults& defaults, bool fromButton, bool selectOnRelease) {
    return forSession(storedMS(defaults), fromButton, selectOnRelease);
}

}  // namespace ovinta
