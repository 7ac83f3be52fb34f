#pragma once
// The workspace: running applications, the front application, opening URLs and applications,
// and the workspace's notifications. Notifications are delivered on the main thread, in the order
// macOS posts them (an activation: the old application's deactivation, then the new one's
// activation). Also the few process-wide services of the application object: this process's
// identifier, arguments and launch event, and the system beep.
#include "platform/running_application.h"
#include "platform/workspace_launch_event.h"
#include "platform/workspace_notification.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

struct WorkspaceOpenConfiguration {
    bool activates = true;
    bool createsNewInstance = false;
    bool addsToRecentItems = true;
    bool promptsUserIfNeeded = true;
};

class Workspace : public QObject {
    Q_OBJECT
public:
    using OpenCompletion = std::function<void(RunningApplicationPtr application, std::optional<QString> error)>;

    using QObject::QObject;
    ~Workspace() override = default;

    // In launch order; terminated applications are not listed. Any thread.
    virtual std::vector<RunningApplicationPtr> runningApplications() const = 0;
    virtual RunningApplicationPtr frontmostApplication() const = 0;
    // The running (not terminated) application with that process identifier, or null.
    virtual RunningApplicationPtr application(std::int32_t pid) const = 0;

    // Opens a URL with its default application; false when nothing could open it.
    virtual bool open(const QUrl& url) = 0;
    // Opens (launches or activates) the application bundle at `bundleURL`; the completion runs on
    // the main thread with the application or an error text.
    virtual void openApplication(const QUrl& bundleURL, const WorkspaceOpenConfiguration& configuration,
                                 OpenCompletion completion) = 0;
    // Shows the files selected in the file viewer (Finder), bringing it forward. No answer.
    virtual void activateFileViewerSelecting(const std::vector<QUrl>& urls) = 0;

    // The icon the workspace shows for the file, folder or application bundle at `path`: an
    // application's own for its bundle, else its kind's; a generic document for a path that does
    // not exist. Never null. Main thread.
    virtual QImage iconForFile(const QString& path) const = 0;

    // This process.
    virtual std::int32_t processIdentifier() const = 0;
    virtual QStringList arguments() const = 0;
    // The Apple event being handled while launching finishes, when there is one.
    virtual std::optional<WorkspaceLaunchEvent> launchEvent() const = 0;
    virtual void beep() = 0;

    // The running applications with that bundle identifier, in the order runningApplications()
    // gives.
    std::vector<RunningApplicationPtr> runningApplications(const QString& bundleIdentifier) const {
        std::vector<RunningApplicationPtr> result;
        for (auto& app : runningApplications())
            if (app->bundleIdentifier() == bundleIdentifier) result.push_back(app);
        return result;
    }

signals:
    // The workspace's notification centre.
    void notified(const ovinta::WorkspaceNotification& notification);
    // The distributed notification centre ("com.apple.screenIsLocked", ...).
    void distributedNotified(const QString& name);
};

}  // namespace ovinta
