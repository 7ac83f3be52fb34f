/*
 * Chooses how fast a held navigation key repeats and runs the repeated steps. TabRepeat::make
 * turns the settings into a custom pace, the system's pace or none, and schedule() starts a
 * coroutine that sleeps until each deadline and calls `tick`.
 */
#include "shortcuts/tab_repeat.h"

#include "platform/event_system.h"
#include "platform/user_defaults.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace ovinta {

namespace {

// A stored number that is missing, of another kind or not finite counts as absent.
double finiteNumber(const UserDefaults& defaults, const QString& key, double fallback) {
    auto value = defaults.number(key);
    return value && std::isfinite(*value) ? *value : fallback;
}

TabRepeat customPace(const UserDefaults& defaults) {
    // Both read held to the settings' ranges, stored as written. A rate below one step a second
    // steps once a second, which is the rate held to 1.
    double delayMs = std::clamp(finiteNumber(defaults, QStringLiteral("navigation.tabDelayMS"), 500), 150.0, 1500.0);
    double steps = std::clamp(finiteNumber(defaults, QStringLiteral("navigation.tabStepsPerSecond"), 12), 1.0, 30.0);
    // The default of 12 steps gives an interval of about 0.083 s, and a stored 100 is held to 30,
    // about 0.033 s.
    return {fromMilliseconds(delayMs), 1.0 / steps};
}

std::optional<TabRepeat> systemPace(const EventSystem& system) {
    double delay = system.keyRepeatDelay();
    double interval = system.keyRepeatInterval();
    // A delay of zero is usable, but an interval of zero would leave no pause between steps. NaN
    // fails these comparisons and gives no pace.
    if (delay >= 0 && delay < 60 && interval > 0 && interval < 60) return TabRepeat{fromSeconds(delay), interval};
    return std::nullopt;
}

// `tick` is taken by value, so the coroutine still owns it after schedule() has returned.
Task<void> repeat(Duration delay, Duration step, Instant start, std::function<bool()> tick) {
    TaskState* self = co_await currentTask();
    Instant deadline = start + delay;
    while (!self->isCancelled()) {
        if (!co_await sleepUntil(deadline, 1ms)) co_return;
        if (self->isCancelled() || !tick()) co_return;
        deadline += step;
        Instant now = mainExecutor().now();
        // With a step of 0.1 s, a deadline of 1.0 and a tick that ends at 1.35, the next deadline
        // of 1.1 has passed, so it becomes 1.45.
        if (deadline <= now) deadline = now + step;
    }
}

}  // namespace

std::optional<TabRepeat> TabRepeat::make(const UserDefaults& defaults, bool forArrows,
                                         const EventSystem& system) {
    Mode mode = fromRaw<Mode>(defaults.text(QStringLiteral("navigation.tabRepeat"), {})).value_or(Mode::system);
    // Arrows have their own switch. Mode `off` does not stop them; they then follow the system's
    // pace.
    if (forArrows) {
        if (defaults.boolean(QStringLiteral("navigation.repeatArrows")) == false) return std::nullopt;
        if (mode == Mode::custom) return customPace(defaults);
        return systemPace(system);
    }
    switch (mode) {
    case Mode::system: return systemPace(system);
    case Mode::custom: return customPace(defaults);
    case Mode::off: return std::nullopt;
    }
    return std::nullopt;
}

TaskHandle<void> TabRepeat::schedule(Instant start, std::function<bool()> tick) const {
    return spawn(repeat(delay, fromSeconds(interval), start, std::move(tick)));
}

}  // namespace ovinta
