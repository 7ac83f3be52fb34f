#pragma once
// How the quick-choice bar unfolds: its reveal style, whether hovering is reported, whether the
// phase is animated and over how long.
#include "runtime/enum_text.h"

#include <QString>

#include <optional>

namespace ovinta {

class UserDefaults;

struct LauncherMotion {
    enum class Style { drops, split, ribbon };

    Style style = Style::drops;
    bool showHints = true;
    bool enabled = true;
    double duration = 440;  // ms
    bool reduceMotion = false;

    // The length of a linear phase change in ms; none when the bar jumps to its end state.
    std::optional<double> animation() const {
        if (!enabled || reduceMotion) return std::nullopt;
        return duration;
    }

    // Where the settings are stored (the launcher's settings page writes them).
    static constexpr auto styleKey = "launcher.revealStyle";
    static constexpr auto hintsKey = "launcher.showHints";
    static constexpr auto animateKey = "launcher.animate";
    static constexpr auto durationKey = "launcher.durationMS";

    // The settings as stored; an unknown style text reads as the default.
    static LauncherMotion read(const UserDefaults& defaults, bool reduceMotion);
    static bool isKey(const QString& key);

    bool operator==(const LauncherMotion&) const = default;
};

template <>
struct EnumText<LauncherMotion::Style> {
    static constexpr EnumCase<LauncherMotion::Style> cases[] = {
        {LauncherMotion::Style::drops, u"Dråper"},
        {LauncherMotion::Style::split, u"Todelt"},
        {LauncherMotion::Style::ribbon, u"Bånd"},
    };
};

}  // namespace ovinta
