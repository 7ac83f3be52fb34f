#pragma once
// The bounds that stored numbers without a range of their own are held to when read. The stored
// value is kept as written; only what the program computes with is held, so a finite but absurd
// number (an icon of 1e308 points) cannot overflow the layouts built from it.
#include <algorithm>

namespace ovinta {

struct StoredLimits {
    // Sizes and distances in points: more than any screen is wide.
    static constexpr double length = 2000;
    // Text sizes in points.
    static constexpr double textSize = 500;
    // Zoom and scale factors.
    static constexpr double scale = 10;

    static constexpr double heldLength(double v) { return std::clamp(v, 0.0, length); }
    static constexpr double heldTextSize(double v) { return std::clamp(v, 0.0, textSize); }
    static constexpr double heldScale(double v) { return std::clamp(v, 0.0, scale); }
    static constexpr double heldFraction(double v) { return std::clamp(v, 0.0, 1.0); }
};

}  // namespace ovinta
