// Sleep, screen lock and user switching pause the keyboard features; the end of the last
// interruption resumes them.
#include "app/switcher.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "shortcuts/shortcut_tap.h"

namespace ovinta {

void Switcher::sessionChanged(const QString& name) {
    if (!session_.receive(name)) return;
    if (session_.interrupted()) {
        suspendLauncher();
        // Nothing listens for Command-Space while paused, so the takeover is not in effect.
        launcher_->setSpotlightActive(false);
        releaseSwitcher(false);
        automations_->suspend();
        access_->setMessage(QString::fromUtf8(messagePaused));
    } else {
        access_->forgetRecovery();
        // A recorder that still listens keeps the hot key away.
        if (!recordingShortcut_) launcher_->resume();
        access_->refreshAccess();
    }
    log([this] {
        return QStringLiteral("session suspended=%1 requested=%2 switching=%3")
            .arg(reportBool(session_.interrupted()), reportBool(access_->switcherEnabled()), reportBool(tap_->isSwitching()));
    });
}

}  // namespace ovinta
