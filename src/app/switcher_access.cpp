// Accessibility trust and the switcher preference.
#include "app/switcher.h"

#include "automation/automation_store.h"
#include "model/style_book.h"
#include "platform/accessibility.h"
#include "platform/user_defaults.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_tap.h"

namespace ovinta {

// Keeps the keyboard tap in line with the stored preference and the system's accessibility trust,
// and sets the status text to match. The other paths meet in applySwitcherPreference():
// setSwitcherEnabled() calls it after storing the choice, refreshAccess() after reading trust
// again. While trust is missing, requestAccess() leaves a polling task behind that calls
// refreshAccess() once the grant arrives; becoming active does the same when trust has changed
// either way.
void Switcher::applySwitcherPreference() {
    if (session_.interrupted()) return;
    if (!switcherEnabled_) {
        if (running_) releaseSwitcher(true);
        // Releasing may have run the tap's failure handler; the preference still decides the text.
        if (!switcherEnabled_) setMessage(QString::fromUtf8(messageMacOS));
        return;
    }
    if (running_ && tap_->isSwitching()) return;
    setTrusted(isTrustedNow());
    if (!trusted_) {
        setMessage(QString::fromUtf8(messageNeedsAccess));
        return;
    }
    // Both settings go in before start(), so the tap begins with the current shortcuts and release
    // behaviour.
    tap_->setSelectOnRelease(selectOnRelease_);
    tap_->setOptions(shortcuts_);
    if (tap_->start()) {
        setRunning(true);
        setMessage(QString::fromUtf8(messageRunning));
        log([this] {
            return QStringLiteral("start enabled=%1 selectOnRelease=%2 pointerSelects=%3")
                .arg(reportBool(tap_->isSwitching()), reportBool(selectOnRelease_), reportBool(pointerSelects_));
        });
        if (historyFollowsWindows()) followFrontWindow();
        prepareThumbnails();
        return;
    }
    // Keeps the key-only tap for global rule shortcuts; a failure there reaches filterDisabled.
    tap_->stop();
    setRunning(false);
    setMessage(QString::fromUtf8(messageUnavailable));
    log([] { return QStringLiteral("switcher unavailable"); });
}

void Switcher::setSwitcherEnabled(bool on) {
    setSwitcherEnabledForRun(on);
    env_.platform.defaults.set(QStringLiteral("switcher.enabled"), on);
    if (on && !isTrustedNow()) requestAccess();
    applySwitcherPreference();
}

void Switcher::requestAccess() {
    if (env_.platform.accessibility.isProcessTrusted(true)) {
        refreshAccess();
        return;
    }
    setTrusted(false);
    setMessage(QString::fromUtf8(messageWaiting));
    // The earlier poll is cancelled first, so repeated requests do not leave several polls
    // running.
    permissionCheck_.cancel();
    permissionCheck_ = spawn(pollAccess(QPointer<Switcher>(this)));
}

Task<void> Switcher::pollAccess(QPointer<Switcher> owner) {
    TaskState* task = co_await currentTask();
    while (!task->isCancelled()) {
        // An interrupted sleep is not an error: the checks below decide.
        co_await sleepUntil(mainExecutor().now() + accessPollInterval);
        // Both can change during the sleep, so they are tested before owner is used.
        if (!owner || task->isCancelled()) co_return;
        if (owner->isTrustedNow()) {
            owner->refreshAccess();
            if (owner) owner->log([] { return QStringLiteral("access granted"); });
            co_return;
        }
    }
}

void Switcher::refreshAccess() {
    setTrusted(isTrustedNow());
    // An interrupted session still records the new trust value, but the tap and the automations
    // are left alone.
    if (session_.interrupted()) return;
    if (!trusted_) releaseSwitcher(false);
    automations_->activate();
    applySwitcherPreference();
}

void Switcher::applicationDidBecomeActive() {
    login_->refresh();
    if (trusted_ != isTrustedNow()) refreshAccess();
}

}  // namespace ovinta
