/*
 * Reads and writes display options held in the shared desktop state, under the desktop's own
 * mutex. Every setter goes through change() and every getter through current(), with a member
 * pointer choosing the option.
 */
#include "platform/sim/sim_display_options.h"

namespace ovinta {

template <typename T, typename Signal>
void SimDisplayOptions::change(T SimDesktop::State::*option, T value, Signal signal) {
    std::lock_guard lock(desktop_.mutex);
    // The exchange stores the value and yields the old one: true over false goes on, true over
    // true ends here without a signal.
    if (std::exchange(desktop_.state.*option, value) == value) return;
    // The job carries its own copy of the value, so the signal reports this change without reading
    // the state again.
    desktop_.post([this, signal, value] { emit(this->*signal)(value); });
    desktop_.markChanged();
}

template <typename T>
static T current(const SimDesktop& desktop, T SimDesktop::State::*option) {
    // The result is copied out before the lock is released.
    std::lock_guard lock(desktop.mutex);
    return desktop.state.*option;
}

bool SimDisplayOptions::reduceMotion() const { return current(desktop_, &SimDesktop::State::reduceMotion); }
bool SimDisplayOptions::reduceTransparency() const { return current(desktop_, &SimDesktop::State::reduceTransparency); }
bool SimDisplayOptions::increaseContrast() const { return current(desktop_, &SimDesktop::State::increaseContrast); }
SystemAppearance SimDisplayOptions::appearance() const { return current(desktop_, &SimDesktop::State::appearance); }

void SimDisplayOptions::setReduceMotion(bool on) {
    change(&SimDesktop::State::reduceMotion, on, &SimDisplayOptions::reduceMotionChanged);
}
void SimDisplayOptions::setReduceTransparency(bool on) {
    change(&SimDesktop::State::reduceTransparency, on, &SimDisplayOptions::reduceTransparencyChanged);
}
void SimDisplayOptions::setIncreaseContrast(bool on) {
    change(&SimDesktop::State::increaseContrast, on, &SimDisplayOptions::increaseContrastChanged);
}
void SimDisplayOptions::setAppearance(SystemAppearance appearance) {
    change(&SimDesktop::State::appearance, appearance, &SimDisplayOptions::appearanceChanged);
}

}  // namespace ovinta
