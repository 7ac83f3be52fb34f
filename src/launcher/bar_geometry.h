#pragma once
// The quick-choice bar as a function of its phase p (0 hidden, 1 revealed), its reveal style,
// its width W and the number of buttons n. Every offset is from the bar's leading edge: the
// buttons lie over the bar, not in a row with the field.
#include "launcher/launcher_motion.h"

#include <vector>

namespace ovinta {

struct BarGeometry {
    static constexpr double height = 56, gap = 10;
    // Hits only above this phase; hovering in is reported only from the second.
    static constexpr double hitPhase = 0.65, hoverPhase = 0.82;

    // One button: a drop, or a control of the ribbon.
    struct Button {
        int index = 0;
        bool left = false;    // split: the group before the field
        int position = 0;     // 0 is next to the field
        double lag = 0;
        double travel = 1;    // t; 1 for the ribbon's controls
        double centre = 0;    // drops only
        double diameter = 0;  // d
        double reveal = 0;    // r: the symbol's opacity
        double offset() const { return centre - diameter / 2; }
        double blur() const { return (1 - reveal) * 5; }
    };
    struct Ribbon {
        double progress = 0;  // q
        double width = 0, height = 0, offset = 0;
    };

    LauncherMotion::Style style = LauncherMotion::Style::drops;
    double width = 0;
    int count = 0;
    double phase = 0;
    double diameter = 0;     // D, the slot at full reveal
    double reserved = 0;
    double compression = 0;  // c(p)
    double fieldWidth = 0;
    double fieldOffset = 0;
    // Empty while p is 0.
    std::vector<Button> buttons;
    Ribbon ribbon;  // the ribbon style only

    BarGeometry(LauncherMotion::Style style, double width, int count, double phase);

    // The phase at rest: out only with buttons to show.
    static double restingPhase(bool revealed, int count) { return revealed && count > 0 ? 1 : 0; }
    static double smoothstep(double u) { return u * u * (3 - 2 * u); }
    // To the unit interval; not a number gives 0.
    static double unit(double x) { return !(x > 0) ? 0 : x < 1 ? x : 1; }
    static double compressionAt(double p);

    bool hitTesting() const { return phase > hitPhase; }
    // Leaving is always reported, entering only once the buttons have settled.
    bool reportsHover(bool entering) const { return !entering || phase >= hoverPhase; }
};

}  // namespace ovinta
