#pragma once
// The display options of the simulated Mac (see SimMac).
#include "platform/display_options.h"

namespace ovinta {

class SimMac;

class SimDisplayOptions final : public DisplayOptions {
    Q_OBJECT
public:
    explicit SimDisplayOptions(SimMac& mac) : mac_(mac) {}

    bool reduceMotion() const override;
    bool reduceTransparency() const override;
    bool increaseContrast() const override;
    SystemAppearance appearance() const override;

    void notifyReduceMotion(bool on) { emit reduceMotionChanged(on); }
    void notifyReduceTransparency(bool on) { emit reduceTransparencyChanged(on); }
    void notifyIncreaseContrast(bool on) { emit increaseContrastChanged(on); }
    void notifyAppearance(SystemAppearance a) { emit appearanceChanged(a); }

private:
    SimMac& mac_;
};

}  // namespace ovinta
