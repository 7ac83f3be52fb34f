/*
 * Computes the whole layout in the constructor from its four arguments, with no state from earlier
 * phases, so an animation builds a new value for each phase. The slot size, the reserved width and
 * the field come first; the ribbon or the separate drops are then placed from them.
 */
#include "launcher/bar_geometry.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

double S(double u) { return BarGeometry::smoothstep(u); }
double C(double x) { return BarGeometry::unit(x); }

double revealAt(double p, double lag) { return S(C((p - (lag + 0.48)) / 0.41)); }

}  // namespace

// Overshoots: rises to 1.08 at p = 0.52, then settles to 1 at p = 0.93.
double BarGeometry::compressionAt(double p) {
    return 1.08 * S(C(p / 0.52)) - 0.08 * S(C((p - 0.52) / 0.41));
}

BarGeometry::BarGeometry(LauncherMotion::Style style, double width, int count, double phase)
    : style(style), width(width), count(count), phase(phase) {
    using Style = LauncherMotion::Style;
    const double W = width, n = count, p = phase;
    // The field's share, at most 300, is set aside first. With W = 600 and n = 6, 312 is left, 52
    // per button, so D = 52 - 10 = 42, within 28 to 56.
    const double D = diameter = std::min(std::max((W - std::min(0.48 * W, 300.0)) / std::max(n, 1.0) - gap, 28.0), height);
    reserved = style == Style::ribbon ? gap + n * D : n * (gap + D);
    compression = compressionAt(p);
    fieldWidth = std::max(W - reserved * compression, 1.0);
    const int k = style == Style::split ? count / 2 : 0;
    fieldOffset = compression * k * (gap + D);
    // Written this way so that a phase that is not a number also leaves the buttons empty.
    if (!(p > 0)) return;

    if (style == Style::ribbon) {
        const double q = ribbon.progress = S(C((p - 0.12) / 0.63));
        ribbon.width = D + q * (n * D - D);
        ribbon.height = (0.64 + 0.36 * q) * D;
        ribbon.offset = W - n * D - (1 - q) * D;
        for (int i = 0; i < count; ++i) {
            Button b;
            b.index = b.position = i;
            b.lag = 0.12 * i / (std::max(n, 2.0) - 1);
            b.diameter = D;
            b.reveal = revealAt(p, b.lag);
            buttons.push_back(b);
        }
        return;
    }

    const int half = count / 2;
    for (int i = 0; i < count; ++i) {
        Button b;
        b.index = i;
        int g = count;
        if (style == Style::split) {
            b.left = i < half;
            // Counted outwards from the field: with five buttons, indices 0 and 1 get 1 and 0 on
            // the left, and 2, 3, 4 get 0, 1, 2.
            b.position = b.left ? half - 1 - i : i - half;
            g = b.left ? half : count - half;
        } else {
            b.position = i;
        }
        const double lag = b.lag = 0.1 * b.position / (std::max(g, 2) - 1);
        const double pitch = gap + D, extent = pitch * g;
        const double a1 = 0.06 + 0.14 * lag;
        const double s1 = S(C((p - a1) / ((lag + 0.68) - a1)));
        const double a2 = lag + 0.72;
        const double s2 = S(C((p - a2) / (1 - a2)));
        const double t = b.travel = 1.035 * s1 - 0.035 * s2;
        // With W = 600, six drops and D = 42, the first ends at along = 31 and centre = 288 + 31 =
        // 319, its edge one gap after the 288 wide field.
        const double along = (0.45 * D + 0.5 * D + gap + pitch * b.position) * t - 0.45 * D;
        b.centre = b.left ? extent - along : W - extent + along;
        const double u1 = S(C((p - (lag + 0.21)) / 0.38));
        const double u2 = S(C((p - (lag + 0.65)) / (1 - (lag + 0.65))));
        b.diameter = D * (0.44 + 0.6 * u1 - 0.04 * u2);
        b.reveal = revealAt(p, lag);
        buttons.push_back(b);
    }
}

}  // namespace ovinta
