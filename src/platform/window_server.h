#pragma once
// The window server: the list of windows front to back, the window levels, and the bounds of
// displays in global display coordinates (top left of the main display, y down). Any thread.
#include "platform/window_server_window.h"

#include <QRectF>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace ovinta {

// Bits of the window-list options, with macOS's values; 0 lists every window.
enum WindowListOption : unsigned {
    windowListAll = 0,
    windowListOnScreenOnly = 1u << 0,
    windowListOnScreenAboveWindow = 1u << 1,
    windowListOnScreenBelowWindow = 1u << 2,
    windowListIncludingWindow = 1u << 3,
    windowListExcludeDesktopElements = 1u << 4,
};

enum class WindowLevelKey { base, minimum, desktop, desktopIcon, backstopMenu, normal, floating, modalPanel,
                            utility, dock, mainMenu, status, popUpMenu, overlay, help, dragging,
                            screenSaver, assistiveTechHigh, cursor, maximum };

// The level of a key, with macOS's numbers.
constexpr std::int32_t windowLevel(WindowLevelKey key) {
    switch (key) {
    case WindowLevelKey::base: return INT32_MIN;
    case WindowLevelKey::minimum: return INT32_MIN + 1;
    case WindowLevelKey::desktop: return INT32_MIN + 1 + 20;
    case WindowLevelKey::desktopIcon: return INT32_MIN + 1 + 40;
    case WindowLevelKey::backstopMenu: return -20;
    case WindowLevelKey::normal: return 0;
    case WindowLevelKey::floating: return 3;
    case WindowLevelKey::modalPanel: return 8;
    case WindowLevelKey::utility: return 19;
    case WindowLevelKey::dock: return 20;
    case WindowLevelKey::mainMenu: return 24;
    case WindowLevelKey::status: return 25;
    case WindowLevelKey::popUpMenu: return 101;
    case WindowLevelKey::overlay: return 102;
    case WindowLevelKey::help: return 200;
    case WindowLevelKey::dragging: return 500;
    case WindowLevelKey::screenSaver: return 1000;
    case WindowLevelKey::assistiveTechHigh: return 1500;
    case WindowLevelKey::cursor: return INT32_MAX - 1;
    case WindowLevelKey::maximum: return INT32_MAX - 1;
    }
    return 0;
}

class WindowServer {
public:
    virtual ~WindowServer() = default;

    // Front to back. `relativeTo` is the window number that the above/below/including options
    // refer to. None when the server gives no list (an unknown relative window is an empty list).
    virtual std::optional<std::vector<WindowServerWindow>> windowList(unsigned options,
                                                                      std::uint32_t relativeTo = 0) const = 0;
    // The display's bounds; the zero rectangle for an unknown display.
    virtual QRectF displayBounds(std::uint32_t displayID) const = 0;
    virtual std::uint32_t mainDisplayID() const = 0;
    virtual std::vector<std::uint32_t> activeDisplays() const = 0;
    virtual bool isBuiltInDisplay(std::uint32_t displayID) const = 0;
};

}  // namespace ovinta
