/*
 * Keeps the set of current interruptions in step with system notifications. receive() looks a name
 * up in a table of pairs, where one name adds a reason and its counterpart removes the same
 * reason. Reasons are independent, so ending one leaves the others in force, and interrupted()
 * stays true until the last is gone.
 */
#include "platform/session_interruptions.h"

#include "platform/workspace_notification.h"

namespace ovinta {

const QString& SwitcherSession::locked() {
    static const QString name = QString::fromLatin1(WorkspaceNotification::screenIsLocked);
    return name;
}

const QString& SwitcherSession::unlocked() {
    static const QString name = QString::fromLatin1(WorkspaceNotification::screenIsUnlocked);
    return name;
}

const QStringList& SwitcherSession::workspaceEvents() {
    static const QStringList names = {
        QString::fromLatin1(WorkspaceNotification::willSleep),
        QString::fromLatin1(WorkspaceNotification::didWake),
        QString::fromLatin1(WorkspaceNotification::sessionDidResignActive),
        QString::fromLatin1(WorkspaceNotification::sessionDidBecomeActive),
    };
    return names;
}

bool SwitcherSession::receive(const QString& name) {
    struct Rule {
        const char* name;
        Interruption reason;
        bool insert;
    };
    static constexpr Rule rules[] = {
        {WorkspaceNotification::screensDidSleep, Interruption::displaySleep, true},
        {WorkspaceNotification::screensDidWake, Interruption::displaySleep, false},
        {WorkspaceNotification::willSleep, Interruption::sleep, true},
        {WorkspaceNotification::didWake, Interruption::sleep, false},
        {WorkspaceNotification::sessionDidResignActive, Interruption::inactiveUser, true},
        {WorkspaceNotification::sessionDidBecomeActive, Interruption::inactiveUser, false},
        {WorkspaceNotification::screenIsLocked, Interruption::locked, true},
        {WorkspaceNotification::screenIsUnlocked, Interruption::locked, false},
    };
    for (const auto& rule : rules) {
        if (name != QLatin1String(rule.name)) continue;
        // The answer compares the state before and after. With sleep in force, a screen lock adds
        // a second reason and gives false; waking then leaves the lock and gives false; unlocking
        // empties the set and gives true. A repeated notification changes nothing.
        const bool before = interrupted();
        if (rule.insert)
            interruptions.insert(rule.reason);
        else
            interruptions.erase(rule.reason);
        return before != interrupted();
    }
    return false;
}

}  // namespace ovinta
