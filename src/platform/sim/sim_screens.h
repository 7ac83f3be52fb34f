#pragma once
// The screens of the simulated Mac (see SimMac), in the event space.
#include "platform/screens.h"

namespace ovinta {

class SimMac;

class SimScreens final : public Screens {
    Q_OBJECT
public:
    explicit SimScreens(SimMac& mac) : mac_(mac) {}

    std::vector<ScreenInfo> screens() const override;
    std::optional<ScreenInfo> mainScreen() const override;
    std::optional<ScreenInfo> builtInScreen() const override;
    QPointF pointerLocation() const override;
    ScreenSpace space() const override;

    void notifyChanged() { emit screensChanged(); }

private:
    SimMac& mac_;
};

}  // namespace ovinta
