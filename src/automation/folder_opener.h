#pragma once
// Shows a folder step's folder in the step's Finder-window mode. Until Finder is scripted the
// folder opens through the workspace whatever the mode, as it does wherever Finder cannot or need
// not be scripted.
#include "automation/action_step.h"
#include "automation/automation_error.h"
#include "runtime/task.h"

#include <QUrl>

#include <optional>

namespace ovinta {

class Workspace;

class FolderOpener {
public:
    virtual ~FolderOpener() = default;
    // None once the folder was accepted for showing, else why not. Main thread.
    virtual Task<std::optional<StepError>> open(QUrl folder, ActionStep::FolderWindow mode) = 0;
};

class WorkspaceFolderOpener final : public FolderOpener {
public:
    explicit WorkspaceFolderOpener(Workspace& workspace) : workspace_(workspace) {}
    Task<std::optional<StepError>> open(QUrl folder, ActionStep::FolderWindow mode) override;

private:
    Workspace& workspace_;
};

}  // namespace ovinta
