#pragma once
// The simulated Mac's input stream. Everything that types or clicks on the simulated Mac (tests,
// the desktop window, headless scripts) calls inject(): the event passes through the enabled taps
// whose mask holds its type, HID level before session level and, within a level, the newest tap
// first (head insertion). Each tap decides on its own thread, and inject() waits for the answer.
// An event no tap swallowed reaches the front application: it is recorded as passed, and the
// front-application listener sees it.
//
//     SimEventSystem events;
//     events.inject(InputEvent::flagsChanged(KeyCode::leftCommand,
//                                            EventFlags::command | EventFlags::leftCommandDevice));
//     bool passed = events.inject(InputEvent::keyDown(KeyCode::tab, EventFlags::command));
//     events.history().back().passed;   // false: a tap swallowed it
//
// Faults on demand: tap creation can be refused per level; timeOutNextEvent() makes the next tap
// that decides an event too slow (the event goes on as if that tap had passed it, the tap is
// disabled and its callback receives the timeout notice); disableTapsByUserInput() disables every
// enabled tap with the user-input notice. Both notices are delivered before the call returns.
#include "platform/event_system.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ovinta {

class SimEventSystem final : public EventSystem {
public:
    struct Injected {
        InputEvent event;
        bool passed = false;  // reached the front application
    };
    struct TapInfo {
        EventTapLevel level;
        EventMask mask;
        bool enabled;
        bool scheduled;
    };

    SimEventSystem();
    ~SimEventSystem() override;

    std::unique_ptr<EventTap> createTap(EventTapLevel level, EventMask mask,
                                        EventTapCallback callback) override;
    bool isISOKeyboard() const override { return iso_; }
    double keyRepeatDelay() const override { return repeatDelay_; }
    double keyRepeatInterval() const override { return repeatInterval_; }

    // Any thread. Answers whether the event reached the front application. Events are handled
    // one at a time, in the order their inject() calls began.
    bool inject(const InputEvent& event);

    // Called on the injecting thread with every event no tap swallowed, before the front
    // application; true takes the event (a registered hot key), which then does not pass.
    void setHotKeyListener(std::function<bool(const InputEvent&)> listener);
    // Called on the injecting thread with every event that reached the front application.
    void setFrontApplicationListener(std::function<void(const InputEvent&)> listener);
    // Every injected event with its outcome, oldest first.
    std::vector<Injected> history() const;
    void clearHistory();

    // The valid taps, in the order events reach them.
    std::vector<TapInfo> taps() const;

    void setCreationFails(EventTapLevel level, bool fails);
    void timeOutNextEvent();
    void disableTapsByUserInput();

    void setISOKeyboard(bool iso) { iso_ = iso; }
    void setKeyRepeat(double delaySeconds, double intervalSeconds) {
        repeatDelay_ = delaySeconds;
        repeatInterval_ = intervalSeconds;
    }

    struct Core;

private:
    std::vector<std::shared_ptr<Core>> orderedTaps() const;

    mutable std::mutex mutex_;   // the tap list, the faults and the history
    std::mutex injectMutex_;     // one event at a time
    std::vector<std::weak_ptr<Core>> taps_;
    std::vector<Injected> history_;
    std::function<void(const InputEvent&)> frontListener_;
    std::function<bool(const InputEvent&)> hotKeyListener_;
    bool hidFails_ = false;
    bool sessionFails_ = false;
    int timeouts_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::atomic<bool> iso_{false};
    std::atomic<double> repeatDelay_{0.5};
    std::atomic<double> repeatInterval_{1.0 / 12.0};
};

}  // namespace ovinta
