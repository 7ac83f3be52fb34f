/*
 * Looks up the stored mode on each call and keeps no copy, so callers see the current setting.
 */
#include "windows/badge_mode.h"

#include "platform/user_defaults.h"

namespace ovinta {

BadgeMode storedBadgeMode(const UserDefaults& defaults) {
    if (auto text = defaults.text(QString::fromLatin1(badgeModeKey)))
        if (auto mode = fromRaw<BadgeMode>(*text)) return *mode;
    return BadgeMode::dock;
}

}  // namespace ovinta
