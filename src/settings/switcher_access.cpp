/*
 * Decides whether the switching tap runs, from the stored switch, the system's trust answer and
 * the session's interruptions, and publishes the result as flags and a message. The toggle, a
 * granted permission and the repair after a timeout all end in applySwitcherPreference, the last
 * two by way of refreshAccess. trusted_ is only the last answer received, so the paths that
 * install the tap ask the system again first. A running tap is released through the host, which
 * may call back into this object before it returns.
 */
#include "settings/switcher_access.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "platform/accessibility.h"
#include "platform/session_interruptions.h"
#include "platform/system_log.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "runtime/report_sink.h"
#include "settings/switcher_preferences.h"
#include "settings/switcher_state_host.h"
#include "shortcuts/shortcut_tap.h"

#include <QPointer>

namespace ovinta {

SwitcherAccess::SwitcherAccess(UserDefaults& defaults, Parts parts, SwitcherStateHost& host, QObject* parent)
    : QObject(parent), defaults_(defaults), parts_(std::move(parts)), host_(host) {
    // Assigned directly rather than through the setters, so construction emits no signals.
    trusted_ = isTrustedNow();
    switcherEnabled_ = defaults_.boolean(QStringLiteral("switcher.enabled"), false);
    message_ = L(QString::fromUtf8(messageMacOS));
}

SwitcherAccess::~SwitcherAccess() { permissionCheck_.cancel(); }

bool SwitcherAccess::isTrustedNow() const {
    return parts_.accessibility && parts_.accessibility->isProcessTrusted(false);
}

// Emits even when the value is unchanged, as the setters below do, so a slot must not set the same
// state again unconditionally.
void SwitcherAccess::setTrusted(bool trusted) {
    trusted_ = trusted;
    emit trustedChanged();
    emit changed();
}

void SwitcherAccess::setSwitcherEnabledForRun(bool on) {
    switcherEnabled_ = on;
    emit switcherEnabledChanged();
    emit changed();
}

void SwitcherAccess::setRunning(bool running) {
    running_ = running;
    emit runningChanged();
    emit changed();
}

void SwitcherAccess::setMessage(const QString& norwegian) {
    message_ = L(norwegian);
    emit messageChanged();
    emit changed();
}

void SwitcherAccess::applySwitcherPreference() {
    // During an interruption neither the tap nor the message is touched; the preference stays as
    // set for a later call to apply.
    if (parts_.session.interrupted()) return;
    ShortcutTap& tap = parts_.tap;
    if (!switcherEnabled_) {
        if (running_) host_.releaseSwitcher(true);
        // Releasing may have run the tap's failure handler; the preference still decides the text.
        if (!switcherEnabled_) setMessage(QString::fromUtf8(messageMacOS));
        return;
    }
    // A tap that already switches is left alone, so a repeated call does not restart it or report
    // a second start. Both sides are asked because running_ is this object's record and
    // isSwitching() the tap's own; if they disagree, the start below is tried again.
    if (running_ && tap.isSwitching()) return;
    setTrusted(isTrustedNow());
    if (!trusted_) {
        setMessage(QString::fromUtf8(messageNeedsAccess));
        return;
    }
    const SwitcherPreferences& preferences = parts_.preferences;
    // Handed over before start(), so the tap does not begin with outdated options.
    tap.setSelectOnRelease(preferences.selectOnRelease());
    tap.setOptions(preferences.shortcuts());
    if (tap.start()) {
        setRunning(true);
        setMessage(QString::fromUtf8(messageRunning));
        host_.report([&tap, &preferences] {
            return QStringLiteral("start enabled=%1 selectOnRelease=%2 pointerSelects=%3")
                .arg(reportBool(tap.isSwitching()), reportBool(preferences.selectOnRelease()),
                     reportBool(preferences.pointerSelects()));
        });
        host_.switcherStarted();
        return;
    }
    // Keeps the key-only tap for global rule shortcuts; a failure there reaches filterDisabled.
    tap.stop();
    // switcherEnabled_ stays true after a failed start, so the next refresh or retry tries again.
    setRunning(false);
    setMessage(QString::fromUtf8(messageUnavailable));
    host_.report([] { return QStringLiteral("switcher unavailable"); });
}

void SwitcherAccess::setSwitcherEnabled(bool on) {
    setSwitcherEnabledForRun(on);
    defaults_.set(QStringLiteral("switcher.enabled"), on);
    // Asking here also starts the poll, so a permission granted later brings the tap up without
    // another click.
    if (on && !isTrustedNow()) requestAccess();
    applySwitcherPreference();
}

void SwitcherAccess::requestAccess() {
    if (parts_.accessibility && parts_.accessibility->isProcessTrusted(true)) {
        refreshAccess();
        return;
    }
    setTrusted(false);
    setMessage(QString::fromUtf8(messageWaiting));
    // The earlier poll is cancelled first, so repeated requests do not leave several polls running
    // side by side.
    permissionCheck_.cancel();
    permissionCheck_ = spawn(pollAccess(QPointer<SwitcherAccess>(this)));
}

// Static and given a weak pointer, because the object may be destroyed while the coroutine sleeps.
// The pointer is therefore tested after every sleep, before a member is used.
Task<void> SwitcherAccess::pollAccess(QPointer<SwitcherAccess> owner) {
    TaskState* task = co_await currentTask();
    while (!task->isCancelled()) {
        // An interrupted sleep is not an error: the checks below decide.
        co_await sleepUntil(mainExecutor().now() + accessPollInterval);
        if (!owner || task->isCancelled()) co_return;
        if (owner->isTrustedNow()) {
            owner->refreshAccess();
            // refreshAccess emits signals and calls other objects, any of which may destroy the
            // owner, so the pointer is tested once more.
            if (owner) owner->host_.report([] { return QStringLiteral("access granted"); });
            co_return;
        }
    }
}

// Trust is published even during an interruption, while the tap and the automations wait. Without
// trust everything is released, the key-only tap included, before the automations are activated
// and the preference is applied.
void SwitcherAccess::refreshAccess() {
    setTrusted(isTrustedNow());
    if (parts_.session.interrupted()) return;
    if (!trusted_) host_.releaseSwitcher(false);
    parts_.automations.activate();
    applySwitcherPreference();
}

void SwitcherAccess::filterDisabled(bool timedOut) {
    parts_.log.log(QStringLiteral("Shortcut filter stopped, timeout: %1").arg(reportBool(timedOut)));
    parts_.launcher.setSpotlightActive(false);
    host_.releaseSwitcher(false);
    setTrusted(isTrustedNow());
    const Instant at = mainExecutor().now();
    // The comparison is strict. After a repair at 0 s, a timeout at 4 s or at exactly 10 s is not
    // repaired, but one at 11 s is. A stop without a timeout, or without trust, is not repaired at
    // all.
    if (timedOut && trusted_ && !parts_.session.interrupted() &&
        (!lastRecovery_ || at - *lastRecovery_ > recoveryWindow)) {
        // Recorded before the repair, so a timeout arriving from within it falls inside the window
        // and cannot start another one.
        lastRecovery_ = at;
        refreshAccess();
        return;
    }
    // switcherEnabled_ and the stored preference are kept, so a later refresh can still start the
    // tap.
    parts_.automations.keyboardStopped();
    setMessage(QString::fromUtf8(messageStopped));
}

}  // namespace ovinta
