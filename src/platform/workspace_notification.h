#pragma once
// One notification of the workspace's notification centre: its name (macOS's names, compared as
// text) and, for application notifications, the application it is about.
#include "platform/running_application.h"

#include <QString>

namespace ovinta {

struct WorkspaceNotification {
    // Application notifications carry `application`.
    static constexpr auto didLaunchApplication = "NSWorkspaceDidLaunchApplicationNotification";
    static constexpr auto didActivateApplication = "NSWorkspaceDidActivateApplicationNotification";
    static constexpr auto didDeactivateApplication = "NSWorkspaceDidDeactivateApplicationNotification";
    static constexpr auto didTerminateApplication = "NSWorkspaceDidTerminateApplicationNotification";
    static constexpr auto didHideApplication = "NSWorkspaceDidHideApplicationNotification";
    static constexpr auto didUnhideApplication = "NSWorkspaceDidUnhideApplicationNotification";
    // System notifications carry none.
    static constexpr auto activeSpaceDidChange = "NSWorkspaceActiveSpaceDidChangeNotification";
    static constexpr auto willSleep = "NSWorkspaceWillSleepNotification";
    static constexpr auto didWake = "NSWorkspaceDidWakeNotification";
    static constexpr auto screensDidSleep = "NSWorkspaceScreensDidSleepNotification";
    static constexpr auto screensDidWake = "NSWorkspaceScreensDidWakeNotification";
    static constexpr auto sessionDidBecomeActive = "NSWorkspaceSessionDidBecomeActiveNotification";
    static constexpr auto sessionDidResignActive = "NSWorkspaceSessionDidResignActiveNotification";

    // Names of the distributed notification centre.
    static constexpr auto screenIsLocked = "com.apple.screenIsLocked";
    static constexpr auto screenIsUnlocked = "com.apple.screenIsUnlocked";

    QString name;
    RunningApplicationPtr application;  // null for system notifications
};

}  // namespace ovinta
