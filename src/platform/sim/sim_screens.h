#pragma once
// The screens of the simulated Mac (see SimDesktop), in the event space.
#include "platform/screens.h"
#include "platform/sim/sim_desktop.h"

namespace ovinta {

class SimScreens final : public Screens {
    Q_OBJECT
public:
    explicit SimScreens(SimDesktop& desktop) : desktop_(desktop) {}

    std::vector<ScreenInfo> screens() const override;
    std::optional<ScreenInfo> mainScreen() const override;
    std::optional<ScreenInfo> builtInScreen() const override;
    QPointF pointerLocation() const override;
    ScreenSpace space() const override;
    std::optional<LoginSession> session() const override;

    // Replaces the screens (window-list space; the first is the main one) and tells the program.
    void setScreens(std::vector<SimDesktop::Screen> screens);

private:
    SimDesktop& desktop_;
};

}  // namespace ovinta
