#pragma once
// The window server of the simulated Mac (see SimMac). Window names are given only while the
// screen-recording permission is granted (or for this process's own windows).
#include "platform/window_server.h"

namespace ovinta {

class SimMac;

class SimWindowServer final : public WindowServer {
public:
    explicit SimWindowServer(SimMac& mac) : mac_(mac) {}

    std::optional<std::vector<WindowServerWindow>> windowList(unsigned options,
                                                              std::uint32_t relativeTo = 0) const override;
    QRectF displayBounds(std::uint32_t displayID) const override;
    std::uint32_t mainDisplayID() const override;
    std::vector<std::uint32_t> activeDisplays() const override;
    bool isBuiltInDisplay(std::uint32_t displayID) const override;

private:
    SimMac& mac_;
};

}  // namespace ovinta
