/*
 * Resolves each fade from a stored number or its fallback in milliseconds, then converts it to
 * seconds.
 */
#include "panel/panel_fade.h"

#include "platform/user_defaults.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

double PanelFade::duration(const UserDefaults* defaults, const QString& key, double fallback, bool reduceMotion) {
    if (reduceMotion) return 0;
    double ms = fallback;
    // NaN would slip through both the negative test and the cap, so a value that is not finite
    // leaves the fallback in place.
    if (defaults)
        if (auto n = defaults->number(key); n && std::isfinite(*n)) ms = *n;
    if (ms < 0) return 0;
    // The cap applies before the conversion: 1000 ms becomes 0.4 s.
    return std::min(ms, cap) / 1000.0;
}

double PanelFade::fadeIn(const UserDefaults* defaults, bool reduceMotion) {
    return duration(defaults, QString::fromLatin1(fadeInKey), fadeInFallback, reduceMotion);
}

double PanelFade::fadeOut(const UserDefaults* defaults, bool reduceMotion) {
    return duration(defaults, QString::fromLatin1(fadeOutKey), fadeOutFallback, reduceMotion);
}

PanelFade::Timings PanelFade::timings(const UserDefaults* defaults, bool reduceMotion) {
    return Timings{fadeIn(defaults, reduceMotion), fadeOut(defaults, reduceMotion)};
}

}  // namespace ovinta
