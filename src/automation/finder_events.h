#pragma once
// Shows a folder step's folder in Finder in the step's window mode, with raw Apple Events to the
// running Finder: its front window retargeted (reuse, only while Finder is active and the window
// is not collapsed) or a new window. Wherever Finder cannot or need not be scripted the folder
// opens through the workspace. The permission check and the events block, so they run off the
// main thread; open() itself runs on the main thread.
#include "automation/action_step.h"
#include "automation/automation_error.h"
#include "music/apple_event_endpoint.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"

#include <QUrl>

namespace ovinta {

class Workspace;

class FinderEvents final : public AppleEventEndpoint {
public:
    static inline const QString bundleIdentifier = QStringLiteral("com.apple.finder");
    static constexpr double eventTimeout = 3.0;

    enum class Failure { access };
    static QString localizedDescription(Failure failure);

    FinderEvents(std::int32_t pid, AppleEventTransport* transport) : AppleEventEndpoint(transport), pid_(pid) {}
    std::int32_t pid() const override { return pid_; }

    // None once Finder or the workspace accepted the folder, else why not. Without a transport
    // Finder cannot be scripted and the workspace opens it.
    static Task<std::optional<StepError>> open(QUrl folder, ActionStep::FolderWindow mode, Workspace& workspace,
                                               AppleEventTransport* transport);

    // The folder in the front window (reuse) or a new window. Blocks; off the main thread.
    AppleEventResult navigate(const QUrl& folder, bool reuse, const CancelFlag* cancelled = nullptr) const;
    // Whether this process may automate Finder, asking the user when they have not decided.
    // Blocks while the prompt shows; off the main thread.
    bool requestPermission() const;

    // The actor the permission check and the events run on.
    static SerialExecutor& executor();

    // The sentence for a failed exchange's code.
    static QString localizedDescription(const AppleEventResult& failure);

private:
    std::int32_t pid_;
};

}  // namespace ovinta
