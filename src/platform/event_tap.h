#pragma once
// An event tap: a callback that sees the system's input stream before the front application
// does, created through EventSystem::createTap(). The callback runs on the thread of the run
// loop the tap is scheduled on, one event at a time, and answers true to swallow the event.
//
//     auto tap = events.createTap(EventTapLevel::hid, mask, [](const InputEvent& e) { ... });
//     // on the tap's own thread:
//     tap->schedule(loop); tap->setEnabled(true); loop.run(); tap->unschedule();
//
// After the system disabled a tap (its callback was too slow, or certain user input), the
// callback receives a notice event of type tapDisabledByTimeout or tapDisabledByUserInput; its
// answer to a notice is ignored. A disabled tap lets everything pass until enabled again.
#include "platform/event_run_loop.h"
#include "platform/input_event.h"

#include <functional>

namespace ovinta {

// Where in the stream a tap sits: the HID level sees events before the session level does.
enum class EventTapLevel { hid, session };

// Answers true to swallow the event; false lets it go on. Called on the tap's thread.
using EventTapCallback = std::function<bool(const InputEvent&)>;

class EventTap {
public:
    virtual ~EventTap() = default;  // invalidates the tap

    virtual EventTapLevel level() const = 0;
    virtual EventMask mask() const = 0;

    // Any thread.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    // Events are delivered on `loop`'s thread from now on; until then the tap sees nothing.
    // The loop must outlive the schedule (unschedule() or invalidate() first).
    virtual void schedule(EventRunLoop& loop) = 0;
    virtual void unschedule() = 0;
    // The tap never delivers again and cannot be enabled again. A callback already running
    // finishes; whoever owns the callback's context waits for the tap's thread before freeing it.
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

}  // namespace ovinta
