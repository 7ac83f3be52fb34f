#pragma once
// The system's input stream as the program sees it: event taps, the keyboard's type and the
// user's key-repeat settings. Thread-safe.
#include "platform/event_tap.h"

#include <memory>

namespace ovinta {

class EventSystem {
public:
    virtual ~EventSystem() = default;

    // A new, disabled and unscheduled tap inserted at the head of `level` for the event types in
    // `mask`; none when the system refuses it (no permission, or the level is unavailable).
    virtual std::unique_ptr<EventTap> createTap(EventTapLevel level, EventMask mask,
                                                EventTapCallback callback) = 0;

    // Whether the current keyboard has the ISO layout (an extra key left of Z).
    virtual bool isISOKeyboard() const = 0;
    // The user's key-repeat delay and interval, in seconds.
    virtual double keyRepeatDelay() const = 0;
    virtual double keyRepeatInterval() const = 0;
};

}  // namespace ovinta
