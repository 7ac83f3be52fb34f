#pragma once
// How the application icon under the pointer grows: the three stored settings and the system's
// Reduce Motion option, with the animation they give. Whoever builds it gives the defaults; the
// application tiles and the settings form use the same ones and neither writes them.
#include <QEasingCurve>

#include <optional>

namespace ovinta {

class UserDefaults;

struct IconHoverMotion {
    static constexpr auto enabledKey = "pointer.animateIcons";
    static constexpr auto durationKey = "pointer.iconDurationMS";
    static constexpr auto magnificationKey = "pointer.iconMagnification";
    static constexpr bool defaultEnabled = false;
    static constexpr double defaultDuration = 80;
    static constexpr double defaultMagnification = 0.06;

    bool enabled = defaultEnabled;
    double duration = defaultDuration;  // milliseconds
    double magnification = defaultMagnification;
    bool reduceMotion = false;

    // The stored settings; a missing key (or one of another kind) gives its default.
    static IconHoverMotion stored(const UserDefaults& defaults, bool reduceMotion);

    struct Animation {
        double seconds = 0;
        QEasingCurve::Type curve = QEasingCurve::OutCubic;
        friend bool operator==(const Animation&, const Animation&) = default;
    };
    // An ease-out of duration / 1000 s when enabled, not reduced and the duration is positive.
    std::optional<Animation> animation() const;
    // The icon's scale: 1 + magnification while hovered, enabled and not reduced; else 1.
    double scale(bool hovered) const;

    friend bool operator==(const IconHoverMotion&, const IconHoverMotion&) = default;
};

}  // namespace ovinta
