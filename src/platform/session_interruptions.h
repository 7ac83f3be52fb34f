#pragma once
// The reasons the keyboard features are paused right now: the system sleeps, the displays sleep,
// another user's session is in front, the screen is locked. Fed with notification names; the
// coordinator and the lid controller each keep one.
#include <QString>
#include <QStringList>

#include <set>

namespace ovinta {

struct SwitcherSession {
    enum class Interruption { sleep, displaySleep, inactiveUser, locked };

    std::set<Interruption> interruptions;

    // Distributed notification names.
    static const QString& locked();
    static const QString& unlocked();
    // The workspace names the coordinator observes: will sleep, did wake, session did resign
    // active, session did become active. Screen sleep and wake are recognised but not listed.
    static const QStringList& workspaceEvents();

    bool interrupted() const { return !interruptions.empty(); }

    // Applies one notification; answers whether the set switched between empty and non-empty.
    bool receive(const QString& name);

    bool operator==(const SwitcherSession&) const = default;
};

}  // namespace ovinta
