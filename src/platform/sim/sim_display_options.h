#pragma once
// The display options of the simulated Mac (see SimDesktop). Each setter tells the program only
// when the option changed.
#include "platform/display_options.h"
#include "platform/sim/sim_desktop.h"

namespace ovinta {

class SimDisplayOptions final : public DisplayOptions {
    Q_OBJECT
public:
    explicit SimDisplayOptions(SimDesktop& desktop) : desktop_(desktop) {}

    bool reduceMotion() const override;
    bool reduceTransparency() const override;
    bool increaseContrast() const override;
    SystemAppearance appearance() const override;

    void setReduceMotion(bool on);
    void setReduceTransparency(bool on);
    void setIncreaseContrast(bool on);
    void setAppearance(SystemAppearance appearance);

private:
    // Sets the option in the desktop's state; when it changed, posts `signal` with the new value.
    template <typename T, typename Signal>
    void change(T SimDesktop::State::*option, T value, Signal signal);

    SimDesktop& desktop_;
};

}  // namespace ovinta
