/*
 * Answers window and display queries from the shared desktop and keeps no copy of its own. A
 * window list is built entirely under the desktop's mutex, so it shows one moment; the display
 * queries ask for the screens afresh on each call.
 */
#include "platform/sim/sim_window_server.h"


namespace ovinta {

// The windows are taken front to back. With windows A, B, C and B as the reference, "above" gives
// A, "below" gives C, and adding "including" gives B as well.
std::optional<std::vector<WindowServerWindow>> SimWindowServer::windowList(unsigned options,
                                                                           std::uint32_t relativeTo) const {
    std::lock_guard lock(desktop_.mutex);
    const auto& c = desktop_.state;
    const auto& all = c.windows;
    const bool above = options & windowListOnScreenAboveWindow;
    const bool below = options & windowListOnScreenBelowWindow;
    const bool including = options & windowListIncludingWindow;
    std::ptrdiff_t at = -1;
    if (above || below || including) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].number == relativeTo) at = std::ptrdiff_t(i);
        // An unknown reference window gives an empty list, not nullopt.
        if (at < 0) return std::vector<WindowServerWindow>{};
    }
    const bool names = c.granted(QStringLiteral("screenRecording"));
    const auto desktopTop = windowLevel(WindowLevelKey::desktopIcon);

    std::vector<WindowServerWindow> result;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& w = all[i];
        auto index = std::ptrdiff_t(i);
        bool onScreen = c.onScreen(w);
        if (above || below) {
            bool wanted = (above && index < at) || (below && index > at) || (including && index == at);
            // The reference window itself is listed even when it is off screen; its neighbours
            // must be on screen.
            if (!wanted || (index != at && !onScreen)) continue;
        } else if (including) {
            // "Including" without a direction means just the reference window, whatever its
            // visibility.
            if (index != at) continue;
        } else if ((options & windowListOnScreenOnly) && !onScreen) {
            continue;
        }
        // Drops everything at or below the desktop icons' level, such as the wallpaper's.
        if ((options & windowListExcludeDesktopElements) && w.layer <= desktopTop) continue;
        WindowServerWindow info;
        info.number = w.number;
        info.ownerPID = w.pid;
        if (auto a = c.app(w.pid))
            info.ownerName = a->name;
        else if (w.pid == SimDesktop::windowServerPid)
            info.ownerName = QStringLiteral("Window Server");
        // Without the permission the name stays unset, but the window is still listed.
        if (names || w.pid == c.own) info.name = w.title;
        info.bounds = w.frame;
        info.layer = w.layer;
        info.alpha = w.alpha;
        info.onScreen = onScreen;
        result.push_back(std::move(info));
    }
    return result;
}

QRectF SimWindowServer::displayBounds(std::uint32_t displayID) const {
    for (auto& s : desktop_.screens())
        if (s.displayID == displayID) return s.frame;
    // An unknown display gives an empty rectangle.
    return {};
}

std::uint32_t SimWindowServer::mainDisplayID() const {
    auto screens = desktop_.screens();
    // The first screen is the main one; 0 stands for no screen.
    return screens.empty() ? 0 : screens.front().displayID;
}

std::vector<std::uint32_t> SimWindowServer::activeDisplays() const {
    std::vector<std::uint32_t> ids;
    for (auto& s : desktop_.screens()) ids.push_back(s.displayID);
    return ids;
}

bool SimWindowServer::isBuiltInDisplay(std::uint32_t displayID) const {
    for (auto& s : desktop_.screens())
        if (s.displayID == displayID) return s.builtIn;
    return false;
}

}  // namespace ovinta
