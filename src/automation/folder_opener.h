#pragma once
// Shows a folder step's folder in the step's Finder-window mode: through Finder control, or a
// test's fake.
#include "automation/action_step.h"
#include "automation/automation_error.h"
#include "runtime/task.h"

#include <QUrl>

#include <optional>

namespace ovinta {

class AppleEventTransport;
class Workspace;

class FolderOpener {
public:
    virtual ~FolderOpener() = default;
    // None once the folder was accepted for showing, else why not. Main thread.
    virtual Task<std::optional<StepError>> open(QUrl folder, ActionStep::FolderWindow mode) = 0;
};

// Finder control (FinderEvents) over the platform's Apple Events; without them the workspace.
class FinderFolderOpener final : public FolderOpener {
public:
    FinderFolderOpener(Workspace& workspace, AppleEventTransport* appleEvents)
        : workspace_(workspace), appleEvents_(appleEvents) {}
    Task<std::optional<StepError>> open(QUrl folder, ActionStep::FolderWindow mode) override;

private:
    Workspace& workspace_;
    AppleEventTransport* appleEvents_;
};

}  // namespace ovinta
