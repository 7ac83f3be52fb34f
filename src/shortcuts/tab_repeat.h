#pragma once
// The pace of a held navigation key: the delay from the key-down to the first repeated step and
// the interval between later ones, from the user's settings ("navigation.tabRepeat" and friends)
// or the system's key-repeat settings. The steps are paced here, not by the system's own repeat
// events, on the continuous clock.
#include "runtime/clock.h"
#include "runtime/enum_text.h"
#include "runtime/task.h"

#include <functional>
#include <optional>

namespace ovinta {

class EventSystem;
class UserDefaults;

struct TabRepeat {
    enum class Mode { system, custom, off };

    Duration delay{};
    double interval = 0;  // seconds

    // The pace for a hold of an arrow (`forArrows`) or of Tab and the extra key; none when the
    // key does not repeat. Read anew for every hold.
    static std::optional<TabRepeat> make(const UserDefaults& defaults, bool forArrows,
                                         const EventSystem& system);

    // Calls `tick` at start + delay, then every interval, until it answers false or the task is
    // cancelled. A late main thread skips the steps it missed instead of catching up in a burst.
    TaskHandle<void> schedule(Instant start, std::function<bool()> tick) const;

    bool operator==(const TabRepeat&) const = default;
};

template <>
struct EnumText<TabRepeat::Mode> {
    static constexpr EnumCase<TabRepeat::Mode> cases[] = {
        {TabRepeat::Mode::system, u"Følg macOS"},
        {TabRepeat::Mode::custom, u"Egendefinert"},
        {TabRepeat::Mode::off, u"Av"},
    };
};

}  // namespace ovinta
