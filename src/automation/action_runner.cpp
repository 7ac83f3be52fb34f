/*
 * Runs one step as a coroutine that ends with no value on success or with a StepError. A shortcut
 * branches off first because it has no file; the other kinds settle on one existing local path and
 * then act on it. Callbacks from the workspace and the child process are turned into awaitable
 * calls whose fallback value stands for cancellation. Image reads and the shortcut listing share
 * one executor, and what they return is handled after the await.
 */
#include "automation/action_runner.h"

#include "platform/child_process.h"
#include "platform/pasteboard.h"
#include "platform/workspace.h"
#include "runtime/completion_call.h"
#include "runtime/localization.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace ovinta {

using namespace std::chrono_literals;

namespace {

constexpr Duration killAfter = 2s;

// An optional file's contents, or why it could not be read.
using FileRead = std::variant<QByteArray, StepError>;

FileRead readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return StepError::message(L(QStringLiteral("Kunne ikke lese «%@»."), QFileInfo(path).fileName()));
    // An empty file is no error here; copyImage turns it down later because no image can be
    // decoded from it.
    return file.readAll();
}

}  // namespace

// The workspace and the processes are kept by reference and must outlive the runner. A given
// opener is used as it is, and appleEvents then plays no part.
ActionRunner::ActionRunner(Workspace& workspace, ChildProcesses& processes, AppleEventTransport* appleEvents,
                           std::shared_ptr<FolderOpener> folders)
    : workspace_(workspace),
      processes_(processes),
      folders_(folders ? std::move(folders) : std::make_shared<FinderFolderOpener>(workspace, appleEvents)) {}

// The step and the input are taken by value because the coroutine can suspend; the pasteboard is a
// reference and must live until the task ends.
Task<std::optional<StepError>> ActionRunner::run(ActionStep step, std::optional<QUrl> input, Pasteboard& pasteboard) {
    using Kind = ActionStep::Kind;
    if (step.kind == Kind::shortcut) {
        const std::optional<QString> name = step.runnableShortcutName();
        if (!name) co_return AutomationError::shortcutFailed;
        QStringList arguments{QStringLiteral("run"), *name};
        // A rule started by key or by hand has no input, so the shortcut then runs without a path
        // even when passInput is set.
        if (step.passInput && input) arguments << QStringLiteral("--input-path") << QDir::cleanPath(input->toLocalFile());
        auto running = runShortcut(std::move(arguments));
        co_return co_await std::move(running);
    }
    // A path step with target a.txt and input b.png copies the path of b.png, and without an input
    // that of a.txt. A folder or app step keeps its own target whatever arrives.
    const std::optional<QUrl> target = ActionStep::consumesFile(step.kind) && input ? input : step.target;
    if (!target || !target->isLocalFile()) co_return AutomationError::invalidTarget;
    // Removes a trailing slash and resolves dot segments, so the existence check, the copied text
    // and the rebuilt address all use one form.
    const QString path = QDir::cleanPath(target->toLocalFile());
    if (!QFileInfo::exists(path)) co_return AutomationError::invalidTarget;
    const QUrl url = QUrl::fromLocalFile(path);

    switch (step.kind) {
    case Kind::folder: {
        auto opening = folders_->open(url, step.folderWindow());
        co_return co_await std::move(opening);
    }
    case Kind::app: {
        // Wraps the callback in something that can be awaited. The value after the function is the
        // result of a call cancelled before the callback came.
        CompletionCall<std::optional<QString>> call(
            [this, url](std::function<void(std::optional<QString>)> deliver) {
                workspace_.openApplication(url, WorkspaceOpenConfiguration{},
                                           [deliver](RunningApplicationPtr, std::optional<QString> error) {
                                               deliver(std::move(error));
                                           });
            },
            std::nullopt);
        const std::optional<QString> error = co_await call;
        TaskState* task = co_await currentTask();
        // Must come before the error check: a cancelled call also yields no error text and would
        // otherwise pass for success.
        if (task->isCancelled()) co_return StepError::cancelled();
        if (error) co_return StepError::message(*error);
        co_return std::nullopt;
    }
    case Kind::path:
        pasteboard.clearContents();
        if (!pasteboard.setString(path)) co_return AutomationError::clipboardFailed;
        co_return std::nullopt;
    case Kind::image: {
        auto copying = copyImage(path, pasteboard);
        co_return co_await std::move(copying);
    }
    case Kind::reveal:
        workspace_.activateFileViewerSelecting({url});
        co_return std::nullopt;
    // Handled before the switch; the case is here so that the switch names every kind.
    case Kind::shortcut: break;
    }
    co_return std::nullopt;
}

Task<std::optional<StepError>> ActionRunner::copyImage(QString path, Pasteboard& pasteboard) {
    // The path is captured by value because the lambda runs on the reader's executor.
    auto reading = runOn(reader_, [path] { return readWhole(path); });
    FileRead read = co_await reading;
    TaskState* task = co_await currentTask();
    // Checked before the pasteboard is touched, so a copy cancelled during the read leaves the
    // user's clipboard as it was.
    if (task->isCancelled()) co_return StepError::cancelled();
    if (auto error = std::get_if<StepError>(&read)) co_return *error;
    // The format is found from the bytes alone, as no file name is passed. Decoding comes before
    // clearing, so a file that is no image does not cost the user the old clipboard.
    const QImage image = QImage::fromData(std::get<QByteArray>(read));
    if (image.isNull()) co_return AutomationError::notImage;
    pasteboard.clearContents();
    if (!pasteboard.writeImage(image)) co_return AutomationError::clipboardFailed;
    co_return std::nullopt;
}

Task<std::optional<StepError>> ActionRunner::runShortcut(QStringList arguments) {
    // A shared box around the process pointer: the start function fills it, and the coroutine
    // reads it after a cancellation. It stays empty if no process was started.
    auto tool = std::make_shared<std::shared_ptr<ChildProcess>>();
    CompletionCall<std::optional<ChildProcessExit>> call(
        [this, tool, arguments](std::function<void(std::optional<ChildProcessExit>)> deliver) {
            *tool = processes_.start({QString::fromLatin1(shortcutsTool), arguments, {}},
                                     [deliver](const ChildProcessExit& exit) { deliver(exit); });
        },
        std::nullopt);
    const std::optional<ChildProcessExit> exit = co_await call;
    // No exit value means the wait was cancelled, perhaps with the tool still running, so it has
    // to be ended here.
    if (!exit) {
        endTool(*tool);
        co_return StepError::cancelled();
    }
    // A tool that never started has a message of its own; one that ran and failed gets the general
    // shortcut error.
    if (exit->launchError) co_return StepError::message(*exit->launchError);
    if (!exit->succeeded()) co_return AutomationError::shortcutFailed;
    co_return std::nullopt;
}

// Returns without waiting for the process. The delayed kill is a task of its own, so it does not
// hold up the cancelled run.
void ActionRunner::endTool(const std::shared_ptr<ChildProcess>& tool) {
    if (!tool || tool->hasExited()) return;
    tool->terminate();
    // The process is a parameter and not a capture: a coroutine keeps its parameters in its frame,
    // while captures would go with the lambda object when endTool returns.
    auto killLater = [](std::shared_ptr<ChildProcess> tool) -> Task<void> {
        co_await sleepFor(killAfter);
        // Asked again after the wait, since a tool that obeyed the first request must not be
        // killed.
        if (!tool->hasExited()) tool->kill();
    };
    spawn(killLater(tool));
}

Task<std::variant<QStringList, StepError>> ActionRunner::shortcutNames() {
    ChildProcesses* processes = &processes_;
    // This run hands back the finished output instead of a callback, so it holds its thread until
    // the tool is done and belongs on the reader.
    auto listing = runOn(reader_, [processes] { return processes->run({QString::fromLatin1(shortcutsTool), {QStringLiteral("list")}, {}}); });
    const ChildProcesses::Output output = co_await listing;
    if (output.exit.launchError) co_return StepError::message(*output.exit.launchError);
    if (!output.exit.succeeded()) co_return StepError(AutomationError::shortcutFailed);
    co_return shortcutList(output.standardOutput);
}

QStringList ActionRunner::shortcutList(const QByteArray& output) {
    // The pair is tried first so that a carriage return with line feed counts as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\v\f\r\u0085\u2028\u2029]"));
    QStringList names = QString::fromUtf8(output).split(lineBreak, Qt::SkipEmptyParts);
    // Collation needs a language; the program's own stands in for the C locale.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    QCollator collator(locale);
    // Numbers compare by value: "Bilde 2" comes before "Bilde 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as "Foto" and "foto", keep the order the tool gave them.
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

}  // namespace ovinta
