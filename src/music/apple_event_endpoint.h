#pragma once
// The Apple Event client both the players and Finder control are: addressed by process
// identifier, with the shared operations every conformer gets. The exchanges block the calling
// thread up to their time-out; callers run them off the main thread.
#include "music/apple_event_result.h"
#include "platform/apple_event_transport.h"
#include "runtime/actor_call.h"

#include <QString>

#include <map>
#include <optional>

namespace ovinta {

class AppleEventEndpoint {
public:
    static constexpr double defaultTimeout = 0.8;
    static constexpr std::int32_t sendOptions = appleEventSendMode::waitReply | appleEventSendMode::neverInteract |
                                                appleEventSendMode::doNotPromptForUserConsent;

    virtual ~AppleEventEndpoint() = default;
    virtual std::int32_t pid() const = 0;

    // Each UTF-8 byte shifted in from the right, modulo 2^32: "core" → 0x636F7265.
    static FourCharCode code(const QString& text);
    // The object specifier {want, form, seld, from}; none when the record does not coerce.
    static std::optional<AEDescriptor> object(const QString& kind, const QString& form, const AEDescriptor& key,
                                              const AEDescriptor& parent);

    // One exchange: the reply's "----" (null when it has none), or the send's or the reply's
    // non-zero "errn" as the failure. A cancelled flag sends nothing.
    AppleEventResult perform(const QString& eventClass, const QString& eventID,
                             const std::optional<AEDescriptor>& direct = std::nullopt,
                             const std::optional<AEDescriptor>& data = std::nullopt,
                             const std::map<FourCharCode, AEDescriptor>& parameters = {},
                             double timeout = defaultTimeout, const CancelFlag* cancelled = nullptr) const;
    // The property of the container, by "core"/"getd".
    AppleEventResult get(const QString& property, const AEDescriptor& container,
                         const CancelFlag* cancelled = nullptr) const;

protected:
    explicit AppleEventEndpoint(AppleEventTransport* transport) : transport_(transport) {}
    AppleEventTransport* transport() const { return transport_; }

private:
    AppleEventTransport* transport_;
};

}  // namespace ovinta
