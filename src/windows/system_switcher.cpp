/*
 * Recognizes the system overlay by counting the Dock's visible windows that cover the whole
 * display. The polling task feeds successive window lists to one watch object, whose baseline
 * carries over from one round to the next. A lone window must therefore be seen before a second
 * can count as the overlay.
 */
#include "windows/system_switcher.h"

#include "platform/window_server.h"
#include "platform/workspace.h"

#include <set>

namespace ovinta {

bool SystemSwitcher::appeared(const std::vector<WindowServerWindow>& windows) {
    const std::int32_t dockLevel = windowLevel(WindowLevelKey::dock);
    std::set<quint32> seen;
    for (auto& w : windows) {
        // The fields are optional, and a window missing one of them cannot be judged.
        if (!w.number || !w.ownerPID || !w.layer || !w.alpha || !w.bounds) continue;
        if (*w.ownerPID != dockProcess || *w.layer != dockLevel || !(*w.alpha > 0)) continue;
        if (*w.bounds != displayBounds) continue;
        seen.insert(*w.number);
    }
    // With baseline 40, the windows {40, 52} give true; {52, 53} give false and leave the baseline
    // as it is.
    if (baseline && seen.size() == 2) return seen.count(*baseline) > 0;
    if (seen.size() == 1) {
        baseline = *seen.begin();
        return false;
    }
    // No window, more than two, or two without a baseline: a lone window has to be learned again.
    baseline.reset();
    return false;
}

Task<bool> SystemSwitcher::waitForOverlay(WindowServices services, quint32 above, quint32 display) {
    if (!services.workspace || !services.windowServer) co_return false;
    auto docks = services.workspace->runningApplications(QStringLiteral("com.apple.dock"));
    if (docks.empty()) co_return false;
    SystemSwitcher watch{docks.front()->processIdentifier(), services.windowServer->displayBounds(display),
                         std::nullopt};
    auto* task = co_await currentTask();
    while (true) {
        if (task->isCancelled()) co_return false;
        auto list = services.windowServer->windowList(windowListOnScreenAboveWindow | windowListExcludeDesktopElements,
                                                      above);
        // A list that could not be read is skipped and leaves the baseline untouched.
        if (list && watch.appeared(*list)) co_return true;
        if (!co_await sleepFor(interval)) co_return false;
    }
}

}  // namespace ovinta
