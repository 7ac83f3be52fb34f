#pragma once
// One installation of the keyboard tap: the event tap and the dedicated thread whose run loop
// delivers its events. The thread lives exactly as long as this object; destroying it stops the
// loop and joins the thread, so nothing the callback uses is freed while it may still run.
#include "platform/event_run_loop.h"
#include "platform/event_system.h"

#include <memory>
#include <semaphore>
#include <thread>

namespace ovinta {

class ShortcutRunLoop {
public:
    // The thread's name, also the run loop's.
    static const QString threadName;

    // A tap with `mask` at the HID level when `switching` (falling back to the session level), at
    // the session level otherwise; enabled and running on its own thread. None when neither level
    // gives a tap.
    static std::unique_ptr<ShortcutRunLoop> make(EventSystem& events, EventMask mask, bool switching,
                                                 EventTapCallback handle);
    ~ShortcutRunLoop();
    ShortcutRunLoop(const ShortcutRunLoop&) = delete;
    ShortcutRunLoop& operator=(const ShortcutRunLoop&) = delete;

    bool isEnabled() const { return tap_->isEnabled(); }
    EventTapLevel level() const { return tap_->level(); }

private:
    explicit ShortcutRunLoop(std::unique_ptr<EventTap> tap);
    void body();

    std::unique_ptr<EventTap> tap_;
    EventRunLoop loop_;
    std::binary_semaphore ready_{0};
    std::thread thread_;
};

}  // namespace ovinta
