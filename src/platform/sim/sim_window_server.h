#pragma once
// The window server of the simulated Mac (see SimDesktop). Window names are given only while the
// screen-recording permission is granted (or for this process's own windows).
#include "platform/sim/sim_desktop.h"
#include "platform/window_server.h"

namespace ovinta {

class SimWindowServer final : public WindowServer {
public:
    explicit SimWindowServer(SimDesktop& desktop) : desktop_(desktop) {}

    std::optional<std::vector<WindowServerWindow>> windowList(unsigned options,
                                                              std::uint32_t relativeTo = 0) const override;
    QRectF displayBounds(std::uint32_t displayID) const override;
    std::uint32_t mainDisplayID() const override;
    std::vector<std::uint32_t> activeDisplays() const override;
    bool isBuiltInDisplay(std::uint32_t displayID) const override;

private:
    SimDesktop& desktop_;
};

}  // namespace ovinta
