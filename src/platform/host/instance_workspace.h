#pragma once
// The workspace as one copy of the program sees it on this machine: the given workspace, and,
// while another copy holds the one-copy lock (SingleInstance), that copy as one more running
// application with the program's bundle identifier, listed last. Activating it asks that copy to
// come forward; it cannot be hidden or quit from here. It is a process of the host, listed under
// its host process identifier, or -1 where that is unknown or would read as this process's own
// identifier in the given workspace.
#include "platform/workspace.h"

namespace ovinta {

class Bundle;
class SingleInstance;

class InstanceWorkspace final : public Workspace {
    Q_OBJECT
public:
    // Both must outlive this workspace.
    InstanceWorkspace(Workspace& workspace, SingleInstance& instance, const Bundle& bundle);

    using Workspace::runningApplications;
    std::vector<RunningApplicationPtr> runningApplications() const override;
    RunningApplicationPtr frontmostApplication() const override { return workspace_.frontmostApplication(); }
    RunningApplicationPtr application(std::int32_t pid) const override { return workspace_.application(pid); }
    bool open(const QUrl& url) override { return workspace_.open(url); }
    void openApplication(const QUrl& bundleURL, const WorkspaceOpenConfiguration& configuration,
                         OpenCompletion completion) override {
        workspace_.openApplication(bundleURL, configuration, std::move(completion));
    }
    void activateFileViewerSelecting(const std::vector<QUrl>& urls) override {
        workspace_.activateFileViewerSelecting(urls);
    }
    std::int32_t processIdentifier() const override { return workspace_.processIdentifier(); }
    QStringList arguments() const override { return workspace_.arguments(); }
    std::optional<WorkspaceLaunchEvent> launchEvent() const override { return workspace_.launchEvent(); }
    void beep() override { workspace_.beep(); }
    QImage iconForFile(const QString& path) const override { return workspace_.iconForFile(path); }

private:
    Workspace& workspace_;
    RunningApplicationPtr otherCopy_;
};

}  // namespace ovinta
