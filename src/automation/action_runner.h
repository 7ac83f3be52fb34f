#pragma once
// Carries out one step of a rule: opens a folder or an application, runs an Apple Shortcut through
// the shortcuts tool (a child process, with an argument list), copies a file's path or an image
// to the pasteboard, or reveals a file in Finder. The steps that act on a file take a folder
// rule's new file in place of their own target. It also lists the user's Apple Shortcuts.
//
// A cancelled run ends at once; a shortcut tool still running is asked to end (SIGTERM) and
// killed 2 s later if it has not.
#include "automation/folder_opener.h"
#include "automation/step_runner.h"
#include "runtime/serial_executor.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <variant>

namespace ovinta {

class AppleEventTransport;
class ChildProcess;
class ChildProcesses;
class Workspace;

class ActionRunner final : public StepRunner {
public:
    static constexpr const char* shortcutsTool = "/usr/bin/shortcuts";

    // Without a folder opener, folders open through Finder control over `appleEvents` (the
    // workspace alone when that is absent).
    ActionRunner(Workspace& workspace, ChildProcesses& processes, AppleEventTransport* appleEvents = nullptr,
                 std::shared_ptr<FolderOpener> folders = nullptr);

    Task<std::optional<StepError>> run(ActionStep step, std::optional<QUrl> input, Pasteboard& pasteboard) override;

    // The names of the user's Apple Shortcuts in the order Finder sorts names, the tool run off the
    // main thread.
    Task<std::variant<QStringList, StepError>> shortcutNames();
    // The names in the tool's output: one per line, empty lines left out, sorted.
    static QStringList shortcutList(const QByteArray& output);

private:
    Task<std::optional<StepError>> runShortcut(QStringList arguments);
    Task<std::optional<StepError>> copyImage(QString path, Pasteboard& pasteboard);
    static void endTool(const std::shared_ptr<ChildProcess>& tool);

    Workspace& workspace_;
    ChildProcesses& processes_;
    std::shared_ptr<FolderOpener> folders_;
    // Reads files and lists shortcuts off the main thread.
    SerialExecutor reader_{QStringLiteral("ActionRunner")};
};

}  // namespace ovinta
