/*
 * Keeps two cancellable tasks for the followed process: one registers an observer, the other reads
 * the focused window. Following a process, finishing a registration and a notification from the
 * observer all lead to recordFocus, which replaces the read in flight; its answer reaches
 * recorded, which reorders the list. The tasks are static and hold the history weakly, so after
 * their waits they check that it still exists and that they were not cancelled before they touch a
 * member.
 */
#include "windows/window_history.h"

#include "platform/accessibility.h"
#include "runtime/serial_executor.h"
#include "runtime/actor_call.h"
#include "windows/window_access.h"

namespace ovinta {

WindowHistory::WindowHistory(Accessibility* accessibility, QObject* parent) : QObject(parent), ax_(accessibility) {}

WindowHistory::~WindowHistory() {
    registration_.cancel();
    read_.cancel();
    stopObserving();
}

void WindowHistory::clearRecent() {
    recent_.clear();
    emit recentChanged();
}

void WindowHistory::stopObserving() {
    if (!observation_) return;
    if (observation_->observer) observation_->observer->unschedule();
    observation_.reset();
}

// Both tasks are cancelled before pid_ changes, so an answer for the previous process cannot be
// recorded or attached under the new one.
void WindowHistory::follow(std::optional<qint32> pid) {
    if (pid == pid_) return;
    registration_.cancel();
    read_.cancel();
    stopObserving();
    pid_ = pid;
    if (!pid) return;
    // The first read does not wait for the registration, so the focused window can be recorded
    // even when the process cannot be observed.
    recordFocus();
    registration_ = spawn(connectTask(QPointer<WindowHistory>(this), ax_, *pid));
}

Task<void> WindowHistory::connectTask(QPointer<WindowHistory> history, Accessibility* accessibility, qint32 pid) {
    auto observation = co_await connect(accessibility, pid, history);
    auto* task = co_await currentTask();
    if (!history || task->isCancelled() || !observation) co_return;
    history->observation_ = std::move(*observation);
    history->observation_->observer->schedule();
    // Focus may have moved between the first read and the moment the observer was scheduled, so it
    // is read again. An unchanged answer ends in recorded without a signal.
    history->recordFocus();
}

// Off the main thread: creating the observer and registering the notification message the
// application, which may not answer.
Task<std::optional<WindowHistory::Observation>> WindowHistory::connect(Accessibility* accessibility, qint32 pid,
                                                                       QPointer<WindowHistory> owner) {
    if (!accessibility) co_return std::nullopt;
    SerialExecutor executor(QStringLiteral("WindowHistory"));
    // The callback runs on the main thread and holds its owner weakly.
    AXObserver::Callback callback = [owner](const AXElement&, const QString&) {
        if (owner) owner->recordFocus();
    };
    auto call = callOnActor(executor, [accessibility, pid, callback](const CancelFlag& cancelled) {
        std::unique_ptr<AXObserver> observer = accessibility->createObserver(pid, callback);
        if (!observer || cancelled) return std::unique_ptr<AXObserver>();
        AXElement app = accessibility->applicationElement(pid);
        // The timeout is set before addNotification, which is the call that messages the
        // application.
        accessibility->setMessagingTimeout(app, WindowAccess::applicationTimeout);
        if (observer->addNotification(app, QString::fromLatin1(ax::focusedWindowChanged)) != AXError::success)
            return std::unique_ptr<AXObserver>();
        return observer;
    });
    auto observer = co_await call;
    if (!observer) co_return std::nullopt;
    co_return Observation{std::move(observer)};
}

void WindowHistory::recordFocus() {
    if (!pid_) return;
    read_.cancel();
    read_ = spawn(readTask(QPointer<WindowHistory>(this), ax_, *pid_));
}

Task<void> WindowHistory::readTask(QPointer<WindowHistory> history, Accessibility* accessibility, qint32 pid) {
    if (!accessibility) co_return;
    auto access = WindowAccess::make(*accessibility);
    auto identity = co_await access->focusedIdentity(pid);
    auto* task = co_await currentTask();
    if (!history || task->isCancelled() || !identity) co_return;
    history->recorded(*identity);
}

// The old position is erased before the insert, so an identity occurs at most once. One call adds
// at most one entry, so one pop_back is enough: at 256 entries a new window makes 257 and the
// oldest leaves.
void WindowHistory::recorded(const WindowIdentity& identity) {
    if (!recent_.empty() && recent_.front() == identity) return;
    std::erase(recent_, identity);
    recent_.insert(recent_.begin(), identity);
    if (int(recent_.size()) > limit) recent_.pop_back();
    emit recentChanged();
}

void WindowHistory::terminated(qint32 pid) {
    // Following stops before the entries are erased, which cancels a pending read that could
    // otherwise put a window of the ended process back.
    if (pid_ && *pid_ == pid) follow(std::nullopt);
    auto before = recent_.size();
    std::erase_if(recent_, [pid](const WindowIdentity& w) { return w.pid == pid; });
    if (recent_.size() != before) emit recentChanged();
}

}  // namespace ovinta
