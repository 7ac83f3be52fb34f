#pragma once
// Watches for the system's own Command-Tab overlay above the switcher panel: the Dock shows it as
// a second full-display window beside the one it always has. The watch learns that one window
// (the baseline) and answers true once a second one appears beside it.
#include "runtime/task.h"
#include "windows/window_services.h"

#include <QRectF>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ovinta {

struct WindowServerWindow;

struct SystemSwitcher {
    static constexpr Duration interval = std::chrono::milliseconds(50);

    qint32 dockProcess = 0;
    QRectF displayBounds;
    std::optional<quint32> baseline;

    // Polls the windows above `above` every 50 ms on the display; true as soon as the overlay is
    // seen, false when there is no Dock or the task is cancelled.
    static Task<bool> waitForOverlay(WindowServices services, quint32 above, quint32 display);

    // One window list; learns or clears the baseline.
    bool appeared(const std::vector<WindowServerWindow>& windows);

    friend bool operator==(const SystemSwitcher&, const SystemSwitcher&) = default;
};

}  // namespace ovinta
