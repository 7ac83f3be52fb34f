#pragma once
// Why a rule's step did not run to its end: one of the action runner's own failures, the message
// of another layer (the workspace, a file read, a child process that could not start), or the
// cancellation of the rule's job.
#include <QString>

#include <variant>

namespace ovinta {

enum class AutomationError { invalidTarget, notImage, clipboardFailed, shortcutFailed };

// The Norwegian sentence the rules page shows.
QString localizedDescription(AutomationError error);

class StepError {
public:
    StepError(AutomationError error) : reason_(error) {}
    static StepError message(QString text) { return StepError(Reason(std::move(text))); }
    static StepError cancelled() { return StepError(Reason(Cancelled{})); }

    bool isCancellation() const { return std::holds_alternative<Cancelled>(reason_); }
    const AutomationError* automation() const { return std::get_if<AutomationError>(&reason_); }
    QString localizedDescription() const;

    bool operator==(const StepError&) const = default;

private:
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    using Reason = std::variant<AutomationError, QString, Cancelled>;
    explicit StepError(Reason reason) : reason_(std::move(reason)) {}
    Reason reason_;
};

}  // namespace ovinta
