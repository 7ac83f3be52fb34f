#pragma once
// The workspace of the simulated Mac (see SimDesktop): its running applications, notifications
// and this process's arguments, launch event and beep.
#include "platform/sim/sim_desktop.h"
#include "platform/workspace.h"

#include <memory>

namespace ovinta {

class SimWorkspace final : public Workspace, private SimDesktop::Listener {
    Q_OBJECT
public:
    explicit SimWorkspace(SimDesktop& desktop);
    ~SimWorkspace() override;

    using Workspace::runningApplications;
    std::vector<RunningApplicationPtr> runningApplications() const override;
    RunningApplicationPtr frontmostApplication() const override;
    RunningApplicationPtr application(std::int32_t pid) const override;
    bool open(const QUrl& url) override;
    void openApplication(const QUrl& bundleURL, const WorkspaceOpenConfiguration& configuration,
                         OpenCompletion completion) override;
    // The simulated applications' icons by their bundle's path; any other path is the real file
    // system's, with its kind's icon from the host.
    QImage iconForFile(const QString& path) const override;
    void activateFileViewerSelecting(const std::vector<QUrl>& urls) override;
    std::int32_t processIdentifier() const override;
    QStringList arguments() const override;
    std::optional<WorkspaceLaunchEvent> launchEvent() const override;
    void beep() override;

    // The one handle of a process (also of one that has ended); null for an unknown one.
    RunningApplicationPtr handle(std::int32_t pid) const;

private:
    void workspaceNotice(const QString& name, std::int32_t pid) override;
    void distributedNotice(const QString& name) override;

    SimDesktop& desktop_;
};

}  // namespace ovinta
