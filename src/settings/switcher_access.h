#pragma once
// Accessibility trust and the switcher preference. Keeps `trusted`, `switcherEnabled`, `running`
// and the status message in line with the system's trust, the stored "switcher.enabled" and the
// session's interruptions, and installs or removes the switching tap accordingly; asks for the
// permission and polls once a second until it is granted; repairs a tap that the system disabled
// by timeout, at most once in the recovery window. The coordinator owns it and also puts its own
// status lines in the message; the settings pages and the menu read it and call it.
//
// Main thread only. The polling task holds it weakly.
#include "runtime/clock.h"
#include "runtime/task.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace ovinta {

class Accessibility;
class AppLauncher;
class AutomationStore;
class Logger;
class ShortcutTap;
class SwitcherPreferences;
struct SwitcherSession;
class SwitcherStateHost;
class UserDefaults;

class SwitcherAccess final : public QObject {
    Q_OBJECT
public:
    // Status texts (Norwegian keys, localised when shown).
    static constexpr auto messageMacOS = "⌘Tab styres av macOS.";
    static constexpr auto messageRunning = "Ovinta tar imot ⌘Tab og ⇧⌘Tab.";
    static constexpr auto messageUnavailable = "Kunne ikke aktivere appbytteren. ⌘Tab styres av macOS.";
    static constexpr auto messageNeedsAccess = "Gi Ovinta tilgang til Tilgjengelighet for å bruke ⌘Tab.";
    static constexpr auto messageWaiting = "Venter på Tilgjengelighet.";
    static constexpr auto messageStopped = "macOS stoppet tastaturfilteret. ⌘Tab styres av macOS.";

    // A tap timeout is repaired automatically at most once in this window.
    static constexpr Duration recoveryWindow = std::chrono::seconds(10);
    static constexpr Duration accessPollInterval = std::chrono::seconds(1);

    struct Parts {
        Accessibility* accessibility = nullptr;
        ShortcutTap& tap;
        AppLauncher& launcher;
        AutomationStore& automations;
        const SwitcherPreferences& preferences;
        const SwitcherSession& session;
        // The system log's "Switcher" category.
        const Logger& log;
    };

    // Reads trust and "switcher.enabled" (false when missing); writes nothing.
    SwitcherAccess(UserDefaults& defaults, Parts parts, SwitcherStateHost& host, QObject* parent = nullptr);
    ~SwitcherAccess() override;

    bool trusted() const { return trusted_; }
    bool switcherEnabled() const { return switcherEnabled_; }
    bool running() const { return running_; }
    const QString& message() const { return message_; }
    bool polling() const { return permissionCheck_.valid() && !permissionCheck_.isDone(); }
    const std::optional<Instant>& lastRecovery() const { return lastRecovery_; }

    // Trust as the system answers it now, without prompting.
    bool isTrustedNow() const;

    // The switcher toggle: stores the preference, asks for the permission when it is missing and
    // applies the preference.
    void setSwitcherEnabled(bool on);
    // For this run only; nothing is stored.
    void setSwitcherEnabledForRun(bool on);
    // Shows the system's prompt; without the permission it polls for it.
    void requestAccess();
    // Re-reads trust and rebuilds the tap and the automation bindings.
    void refreshAccess();
    // Brings the tap in line with the preference, trust and the session's interruptions.
    void applySwitcherPreference();
    // The tap's failure handler.
    void filterDisabled(bool timedOut);

    void setTrusted(bool trusted);
    void setRunning(bool running);
    // A Norwegian key, localised here.
    void setMessage(const QString& norwegian);
    // The interruptions ended: the next timeout may be repaired again.
    void forgetRecovery() { lastRecovery_.reset(); }
    void stopPolling() { permissionCheck_.cancel(); }

signals:
    void trustedChanged();
    void switcherEnabledChanged();
    void runningChanged();
    void messageChanged();
    // After any of the above.
    void changed();

private:
    static Task<void> pollAccess(QPointer<SwitcherAccess> owner);

    UserDefaults& defaults_;
    Parts parts_;
    SwitcherStateHost& host_;
    bool trusted_ = false;
    bool switcherEnabled_ = false;
    bool running_ = false;
    QString message_;
    std::optional<Instant> lastRecovery_;
    TaskHandle<void> permissionCheck_;
};

}  // namespace ovinta
