#pragma once
// How Dock badges are shown on the switcher's application tiles, stored under "switcher.badges".
#include "runtime/enum_text.h"

#include <QString>

namespace ovinta {

class UserDefaults;

enum class BadgeMode { dock, dot, off };

template <>
struct EnumText<BadgeMode> {
    static constexpr EnumCase<BadgeMode> cases[] = {
        {BadgeMode::dock, u"Fra Dock"},
        {BadgeMode::dot, u"Prikk"},
        {BadgeMode::off, u"Av"},
    };
};

inline constexpr auto badgeModeKey = "switcher.badges";

// The stored mode; a missing or unknown text gives `dock`.
BadgeMode storedBadgeMode(const UserDefaults& defaults);

}  // namespace ovinta
