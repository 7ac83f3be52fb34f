/*
 * Keeps the last registered angle and movement, and derives progress from them; steps inside the
 * dead band change neither.
 */
#include "lid/lid_motion.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// With velocity 0.5 the offset is 0.025 at 50 ms, 0.05 at 100, 0.025 again at 150 and 0 from 200.
double LidMotion::Projection::offset(Instant at) const {
    if (!instant || velocity == 0) return 0;
    const double t = std::max(0.0, seconds(at - *instant));
    const double g = std::clamp((t - 0.1) / 0.1, 0.0, 1.0);
    return velocity * std::min(t, 0.1) * (1 - g * g * (3 - 2 * g));
}

double LidMotion::sample(double angle, double start, Instant now, bool fine, std::optional<double> timeout) {
    if (!lastAngle) {
        lastAngle = angle;
        return 0;
    }
    const double v = *lastAngle - angle;
    const LidDirection candidate = v > 0 ? LidDirection::closing : LidDirection::opening;
    const bool moving = lastMotion && now - *lastMotion < fromMilliseconds(320);
    const double dt = lastMotion ? seconds(now - *lastMotion) : 0;
    const bool continuing = moving && candidate == direction;
    // Starting and reversing need a wider step than continuing a movement.
    const double threshold = continuing ? (fine ? 0.105 : 1.0) : (fine ? 0.4 : 2.0);
    if (std::abs(v) >= threshold) {
        double velocity = 0;
        if (continuing && dt > 0) {
            // The 65 ms floor tames samples that come close together: 1.3 degrees in 20 ms counts
            // as 20 degrees per second, which is 0.27 progress per second for a start of 78.
            const double rate = std::clamp(v / std::max(dt, 0.065), -28.0, 28.0);
            const double g = rate / (start - 5);
            velocity = projection.velocity == 0 ? g : g + (projection.velocity - g) * 0.3;
        }
        projection = {now, velocity};
        lastAngle = angle;
        direction = candidate;
        lastMotion = now;
    }
    if (!lastMotion || angle >= start) return 0;
    if (timeout && seconds(now - *lastMotion) >= *timeout) return 0;
    // Uses the registered angle, not the raw one, so jitter does not show: start 78 and lastAngle
    // 41.5 give 36.5 / 73 = 0.5.
    return std::clamp((start - *lastAngle) / (start - 5), 0.0, 1.0);
}

}  // namespace ovinta
