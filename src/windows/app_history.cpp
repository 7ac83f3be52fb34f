/*
 * Keeps the recency order by taking an identifier out before putting it back at the front. The
 * order is seeded once from the window list, then adjusted as applications activate and terminate.
 * Taking a snapshot merges it with the running applications and leaves the order itself unchanged.
 */
#include "windows/app_history.h"

#include <algorithm>
#include <unordered_set>

namespace ovinta {

void AppHistory::activated(qint32 pid) {
    if (pid <= 0) return;
    // Erasing first keeps identifiers unique: activating 7 in {5, 7, 9} gives {7, 5, 9}.
    std::erase(order, pid);
    order.insert(order.begin(), pid);
}

void AppHistory::terminated(qint32 pid) { std::erase(order, pid); }

std::vector<qint32> AppHistory::snapshot(qint32 front, const std::vector<qint32>& running) const {
    // An identifier is taken only while still in this set, which drops duplicates and history
    // entries no longer running: front 7, order {5, 7, 3} and running {9, 5, 7} give {7, 5, 9}.
    std::unordered_set<qint32> remaining(running.begin(), running.end());
    std::vector<qint32> result;
    auto take = [&](qint32 pid) {
        if (remaining.erase(pid)) result.push_back(pid);
    };
    take(front);
    for (qint32 pid : order) take(pid);
    for (qint32 pid : running) take(pid);
    return result;
}

}  // namespace ovinta

#include "platform/window_server.h"

namespace ovinta {

AppHistory AppHistory::initial(const WindowServer& windows) {
    AppHistory history;
    auto list = windows.windowList(windowListOnScreenOnly | windowListExcludeDesktopElements, 0);
    if (!list) return history;
    // Front to back: walking from the back leaves the front-most window's application first.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (!it->layer || *it->layer != 0 || !it->ownerPID || *it->ownerPID <= 0) continue;
        // An application met again moves to the front, so windows of 5, 8, 5 from front to back
        // end as {5, 8}.
        std::erase(history.order, *it->ownerPID);
        history.order.insert(history.order.begin(), *it->ownerPID);
    }
    return history;
}

}  // namespace ovinta
