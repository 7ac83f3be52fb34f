#pragma once
// An Apple Event transport that answers from a script: the reply to each property read, the
// status of a send, and every event it was handed.
#include "platform/apple_event_transport.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace ovinta::test {

class FakeTransport final : public AppleEventTransport {
public:
    // The reply for an event; the default answers an empty record.
    std::function<AppleEventReply(const AppleEvent&)> answer = [](const AppleEvent&) { return AppleEventReply{}; };
    std::int32_t permission = 0;

    AppleEventReply send(const AppleEvent& event, std::int32_t sendMode, double timeoutSeconds) override {
        std::lock_guard lock(mutex);
        events.push_back(event);
        modes.push_back(sendMode);
        timeouts.push_back(timeoutSeconds);
        return answer(event);
    }
    std::int32_t determinePermission(const AEDescriptor&, FourCharCode, FourCharCode, bool askUser) override {
        std::lock_guard lock(mutex);
        asked.push_back(askUser);
        return permission;
    }

    std::mutex mutex;
    std::vector<AppleEvent> events;
    std::vector<std::int32_t> modes;
    std::vector<double> timeouts;
    std::vector<bool> asked;
};

// A reply carrying `result` as "----" and, when given, `errn`.
inline AppleEventReply replyWith(std::optional<AEDescriptor> result, std::optional<std::int32_t> errn = {}) {
    AppleEventReply reply;
    if (result) reply.parameters.setParameter(fourCharCode("----"), *result);
    if (errn) reply.parameters.setParameter(fourCharCode("errn"), AEDescriptor::int32(*errn));
    return reply;
}

// The property a "getd" asks for, and whether it is the current track's (else the application's).
struct AskedProperty {
    FourCharCode name = 0;
    bool ofTrack = false;
};
inline std::optional<AskedProperty> askedProperty(const AppleEvent& event) {
    auto direct = event.parameters.parameter(fourCharCode("----"));
    if (!direct) return std::nullopt;
    auto key = direct->parameter(fourCharCode("seld"));
    auto from = direct->parameter(fourCharCode("from"));
    if (!key || !key->code()) return std::nullopt;
    return AskedProperty{*key->code(), from && !from->isNull()};
}

}  // namespace ovinta::test
