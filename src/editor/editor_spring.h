#pragma once
// The short spring on which pushed cards glide to their new places: mass 1, response 0.16 s,
// damping fraction 0.85, started at rest. progress(t) is the travelled fraction t seconds after
// the start; the glide is taken as done after `duration`, when less than a thousandth is left.
#include <cmath>
#include <numbers>

namespace ovinta {

struct EditorSpring {
    static constexpr double response = 0.16;
    static constexpr double dampingFraction = 0.85;
    static constexpr double stiffness = (2 * std::numbers::pi / response) * (2 * std::numbers::pi / response);
    static constexpr double damping = 4 * std::numbers::pi * dampingFraction / response;

    static double naturalFrequency() { return std::sqrt(stiffness); }
    // Seconds until the oscillation's envelope falls below 1/1000.
    static double duration() {
        const double amplitude = 1 / std::sqrt(1 - dampingFraction * dampingFraction);
        return std::log(1000.0 * amplitude) / (dampingFraction * naturalFrequency());
    }
    static double progress(double t) {
        if (t <= 0) return 0;
        const double w0 = naturalFrequency();
        const double decay = damping / 2;
        const double wd = w0 * std::sqrt(1 - dampingFraction * dampingFraction);
        return 1 - std::exp(-decay * t) * (std::cos(wd * t) + decay / wd * std::sin(wd * t));
    }
    // As an easing curve over the glide's duration, ending exactly at 1.
    static double eased(double fraction) { return fraction >= 1 ? 1 : progress(fraction * duration()); }
};

}  // namespace ovinta
