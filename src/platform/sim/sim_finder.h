#pragma once
// The simulated Finder: answers the Apple Events that Finder control sends to the running
// "com.apple.finder" through SimAppleEvents. Its windows are the desktop's windows of Finder's
// process (layer 0, front to back, so window 1 is the front one), titled with the folder's name;
// each may have a target folder.
//   "core"/"getd" of "wshd" (collapsed: the window is minimized) of window n ("brow" by "indx")
//   "core"/"setd" of "fvtg" of window n, data a folder: the window shows that folder
//   "core"/"crel" with "kocl" "brow" and "to  " a folder: a new front window on it
// A window index past the last window fails with -1719; other objects with -1728. Latency,
// time-outs and consent are SimAppleEvents' settings for "com.apple.finder".
#include "platform/sim/sim_apple_events.h"

#include <QRectF>
#include <QUrl>

#include <map>
#include <mutex>
#include <optional>

namespace ovinta {

class SimFinder {
public:
    static inline const QString bundleIdentifier = QStringLiteral("com.apple.finder");

    SimFinder(SimDesktop& desktop, SimAppleEvents& events);

    // Forgets every window's folder and registers the responder again (after events.reset()).
    void reset();

    // Any thread. The folder the window shows, when Finder was told one.
    std::optional<QUrl> folder(std::uint32_t window) const;
    // Finder's windows in front-to-back order with their folders.
    std::vector<std::pair<std::uint32_t, std::optional<QUrl>>> windows() const;
    // Opens a window on the folder, as the user would; answers its number. No Finder: 0.
    std::uint32_t openWindow(const QUrl& folder, bool collapsed = false);

    static QString title(const QUrl& folder);

private:
    AEDescriptor answer(const AppleEvent& event);
    std::optional<std::int32_t> finderPid() const;
    std::uint32_t makeWindow(std::int32_t pid, const QUrl& folder);

    SimDesktop& desktop_;
    SimAppleEvents& events_;
    mutable std::mutex mutex_;
    std::map<std::uint32_t, QUrl> folders_;
    int made_ = 0;
};

}  // namespace ovinta
