#pragma once
// What carries out a rule's steps for the automation store: the action runner, or a test's fake.
#include "automation/action_step.h"
#include "automation/automation_error.h"
#include "runtime/task.h"

#include <QUrl>

#include <optional>

namespace ovinta {

class Pasteboard;

class StepRunner {
public:
    virtual ~StepRunner() = default;
    // Carries out one step on the main thread, with the new file of a folder rule (none for a
    // keyboard or manual run); none once it was done, else why not. Returns the cancellation as
    // soon as the calling task is cancelled.
    virtual Task<std::optional<StepError>> run(ActionStep step, std::optional<QUrl> input, Pasteboard& pasteboard) = 0;
};

}  // namespace ovinta
