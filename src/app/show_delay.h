#pragma once
// When the panel of a keyboard session appears. With select-on-release a quick Command-Tab
// switches without the panel ever showing: it is laid out invisibly shortly after the press and
// revealed only once the delay has passed. Both points are absolute instants from the key press,
// so the time the event spent in the tap and the queue counts towards the delay.
#include "runtime/clock.h"

#include <chrono>
#include <optional>

namespace ovinta {

class UserDefaults;

struct ShowDelay {
    static constexpr double defaultMS = 120;
    static constexpr double maximumMS = 350;
    // The invisible preparation comes at a sixth of the delay, but never later than this.
    static constexpr double stagingLimitMS = 24;
    static constexpr Duration tolerance = std::chrono::milliseconds(1);

    Duration staging{};
    Duration delay{};

    // "switcher.showDelayMS": a missing key or a value of another kind gives the default.
    static double storedMS(const UserDefaults& defaults);
    // The delay of a session, or none when the panel shows at once (a button session, stay-open
    // mode, a delay of zero or less). A stored NaN means the longest delay.
    static std::optional<ShowDelay> forSession(double storedMS, bool fromButton, bool selectOnRelease);
    static std::optional<ShowDelay> forSession(const UserDefaults& defaults, bool fromButton, bool selectOnRelease);

    Instant stageAt(Instant pressedAt) const { return pressedAt + staging; }
    Instant revealAt(Instant pressedAt) const { return pressedAt + delay; }

    bool operator==(const ShowDelay&) const = default;
};

}  // namespace ovinta
