#pragma once
// Apple Events: one event as the system sends it, and the transport that delivers it to the
// target process and waits for the reply. Both calls block the calling thread (up to the
// time-out, or while the system's consent prompt is open); callers stay off the main thread.
#include "platform/apple_event_descriptor.h"

#include <cstdint>

namespace ovinta {

// Send options: wait for the reply, never interact, do not prompt for consent.
namespace appleEventSendMode {
inline constexpr std::int32_t waitReply = 0x3;
inline constexpr std::int32_t neverInteract = 0x10;
inline constexpr std::int32_t doNotPromptForUserConsent = 0x20000;
}  // namespace appleEventSendMode

struct AppleEvent {
    FourCharCode eventClass = 0;
    FourCharCode eventID = 0;
    AEDescriptor target;            // a process target
    std::int16_t returnID = -1;     // the system chooses one
    std::int32_t transactionID = 0; // none
    AEDescriptor parameters = AEDescriptor::record();  // keyword → descriptor
};

// What a send gave: the system's status (0 when a reply arrived) and the reply's parameters.
struct AppleEventReply {
    std::int32_t status = 0;
    AEDescriptor parameters = AEDescriptor::record();
};

class AppleEventTransport {
public:
    virtual ~AppleEventTransport() = default;

    // Sends the event and waits up to `timeoutSeconds` for the reply. Any thread but the main one.
    // Fails with the system's code: -600 no such process, -1712 time-out, -1743 not permitted,
    // -1744 would need the user's consent (with doNotPromptForUserConsent).
    virtual AppleEventReply send(const AppleEvent& event, std::int32_t sendMode, double timeoutSeconds) = 0;

    // Whether this process may send the target events of that class and ID ("****" for any);
    // with `askUser` the system's consent prompt is shown while the user has not decided, and the
    // call blocks until they answer. 0, or the code as for send().
    virtual std::int32_t determinePermission(const AEDescriptor& target, FourCharCode eventClass,
                                             FourCharCode eventID, bool askUser) = 0;
};

}  // namespace ovinta
