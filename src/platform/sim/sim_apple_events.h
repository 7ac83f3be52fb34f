#pragma once
// Apple Events on the simulated Mac. An event reaches the responder registered for its target's
// process identifier, else the one for the target's bundle identifier; the simulated players
// (SimPlayers) register theirs, Finder control its own. Automation consent is kept per bundle
// identifier: granted, denied, or undetermined with the answer the user will give the prompt.
//
// A send first waits as the target would: a target whose response delay exceeds the time-out
// fails with -1712 once the time-out has passed on the continuous clock (the calling thread blocks
// on the main executor's clock; on the main thread nothing blocks).
#include "platform/apple_event_transport.h"
#include "platform/sim/sim_desktop.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace ovinta {

class SimAppleEvents final : public AppleEventTransport {
public:
    enum class Consent { granted, denied, undetermined };
    // The reply's parameters (with "errn" for an error the target reports). Runs on the sending
    // thread; it must not call back into this transport.
    using Responder = std::function<AEDescriptor(const AppleEvent& event)>;

    explicit SimAppleEvents(SimDesktop& desktop);

    AppleEventReply send(const AppleEvent& event, std::int32_t sendMode, double timeoutSeconds) override;
    std::int32_t determinePermission(const AEDescriptor& target, FourCharCode eventClass, FourCharCode eventID,
                                     bool askUser) override;

    // Any thread. An empty responder removes it.
    void setResponder(std::int32_t pid, Responder responder);
    void setResponder(const QString& bundleIdentifier, Responder responder);
    // Seconds until the target answers; SimDesktop::never: it never does.
    void setResponseDelay(const QString& bundleIdentifier, double seconds);
    // Targets without a setting are undetermined, and the user allows them when asked.
    void setConsent(const QString& bundleIdentifier, Consent consent, Consent promptAnswer = Consent::granted);
    Consent consent(const QString& bundleIdentifier) const;
    // Runs on the asking thread each time the consent prompt shows, after the user answered (a
    // prompt can leave another application in front). Empty: nothing.
    void setPromptEffect(std::function<void()> effect);
    int promptCount() const;
    // Events delivered to a responder, in order.
    int deliveredCount() const;
    // Forgets every responder, delay and consent.
    void reset();

private:
    struct Target {
        Consent consent = Consent::undetermined;
        Consent promptAnswer = Consent::granted;
        double delay = 0;
    };
    // The bundle identifier of the running process, or none.
    std::optional<QString> bundleOf(std::int32_t pid) const;

    SimDesktop& desktop_;
    mutable std::mutex mutex_;
    std::map<std::int32_t, Responder> byPid_;
    std::map<QString, Responder> byBundle_;
    std::map<QString, Target> targets_;
    std::function<void()> promptEffect_;
    int prompts_ = 0;
    int delivered_ = 0;
};

}  // namespace ovinta
