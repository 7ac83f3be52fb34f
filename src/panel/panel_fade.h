#pragma once
// The fades' durations: "switcher.fadeInMS" (absent: no fade-in) and "switcher.fadeOutMS"
// (absent: 100 ms), read at every fade, capped at 400 ms; a negative value or Reduce Motion
// turns the fade off.
#include <QString>

namespace ovinta {

class UserDefaults;

struct PanelFade {
    static constexpr auto fadeInKey = "switcher.fadeInMS";
    static constexpr auto fadeOutKey = "switcher.fadeOutMS";
    static constexpr double fadeInFallback = 0;
    static constexpr double fadeOutFallback = 100;
    static constexpr double cap = 400;

    // Seconds. A stored object that is not a number counts as absent.
    static double duration(const UserDefaults* defaults, const QString& key, double fallback, bool reduceMotion);
    static double fadeIn(const UserDefaults* defaults, bool reduceMotion);
    static double fadeOut(const UserDefaults* defaults, bool reduceMotion);

    // Both durations, in seconds.
    struct Timings {
        double fadeIn = fadeInFallback / 1000;
        double fadeOut = fadeOutFallback / 1000;
        friend bool operator==(const Timings&, const Timings&) = default;
    };
    static Timings timings(const UserDefaults* defaults, bool reduceMotion);
};

}  // namespace ovinta
