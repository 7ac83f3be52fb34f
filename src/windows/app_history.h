#pragma once
// The most-recently-used order of running applications that the switcher lists.
#include <QtGlobal>

#include <vector>

namespace ovinta {

class WindowServer;

struct AppHistory {
    // Process identifiers, most recently activated first; each at most once, all above 0.
    std::vector<qint32> order;

    // Seeded from the on-screen window list: applications by their front-most normal window.
    static AppHistory initial(const WindowServer& windows);

    void activated(qint32 pid);
    void terminated(qint32 pid);
    // The front application when running, then the running ones in history order, then running
    // ones the history does not know, in the order given; each once.
    std::vector<qint32> snapshot(qint32 front, const std::vector<qint32>& running) const;

    friend bool operator==(const AppHistory&, const AppHistory&) = default;
};

}  // namespace ovinta
