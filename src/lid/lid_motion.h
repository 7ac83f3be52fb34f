#pragma once
// Turns the stream of lid angles into the effect's progress: 0 at or above the start angle, 1 at
// 5 degrees. Dead bands keep sensor jitter from moving the effect; the projection lets the overlay
// extrapolate the progress for a moment between samples.
#include "lid/lid_direction.h"
#include "runtime/clock.h"

#include <optional>

namespace ovinta {

class LidMotion {
public:
    struct Projection {
        std::optional<Instant> instant;
        double velocity = 0;  // progress per second, positive while closing

        // The progress to add at `at`: grows for 100 ms after the movement, fades out by 200 ms.
        double offset(Instant at) const;
        friend bool operator==(const Projection&, const Projection&) = default;
    };

    // `start` must lie above 5 degrees; `timeout` none holds the effect until the lid opens.
    double sample(double angle, double start, Instant now, bool fine, std::optional<double> timeout);

    std::optional<double> lastAngle;
    std::optional<Instant> lastMotion;
    LidDirection direction = LidDirection::closing;
    Projection projection;

    friend bool operator==(const LidMotion&, const LidMotion&) = default;
};

}  // namespace ovinta
