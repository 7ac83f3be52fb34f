#pragma once
// One entry of the window server's window list. A field the server did not give is absent: the
// name is only given to processes allowed to record the screen.
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace ovinta {

struct WindowServerWindow {
    std::optional<std::uint32_t> number;      // "kCGWindowNumber"
    std::optional<std::int32_t> ownerPID;     // "kCGWindowOwnerPID"
    std::optional<QString> ownerName;         // "kCGWindowOwnerName"
    std::optional<QString> name;              // "kCGWindowName", the title
    std::optional<QRectF> bounds;             // "kCGWindowBounds", window-list space (top left, y down)
    std::optional<std::int32_t> layer;        // "kCGWindowLayer", the window level
    std::optional<double> alpha;              // "kCGWindowAlpha"
    std::optional<bool> onScreen;             // "kCGWindowIsOnscreen"

    bool operator==(const WindowServerWindow&) const = default;
};

}  // namespace ovinta
