/*
 * Builds Apple Events from four-character codes, sends them through the transport and folds every
 * outcome into an AppleEventResult. A property read goes through get(), which wraps the property
 * in an object specifier and hands it to perform() as the direct parameter. Nothing is retained
 * between calls beyond the transport pointer, and the target process is asked for anew on each
 * exchange.
 */
#include "music/apple_event_endpoint.h"

namespace ovinta {

FourCharCode AppleEventEndpoint::code(const QString& text) {
    FourCharCode value = 0;
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed. Spaces count
    // too: "obj " gives 0x6F626A20. With more than four bytes, the last four remain.
    for (char byte : text.toUtf8()) value = value * 256u + static_cast<unsigned char>(byte);
    return value;
}

std::optional<AEDescriptor> AppleEventEndpoint::object(const QString& kind, const QString& form,
                                                       const AEDescriptor& key, const AEDescriptor& parent) {
    AEDescriptor record = AEDescriptor::record();
    record.setParameter(code(QStringLiteral("want")), AEDescriptor::typeCode(code(kind)));
    record.setParameter(code(QStringLiteral("form")), AEDescriptor::enumerated(code(form)));
    record.setParameter(code(QStringLiteral("seld")), key);
    record.setParameter(code(QStringLiteral("from")), parent);
    return record.coerced(code(QStringLiteral("obj ")));
}

AppleEventResult AppleEventEndpoint::perform(const QString& eventClass, const QString& eventID,
                                             const std::optional<AEDescriptor>& direct,
                                             const std::optional<AEDescriptor>& data,
                                             const std::map<FourCharCode, AEDescriptor>& parameters, double timeout,
                                             const CancelFlag* cancelled) const {
    if (cancelled && *cancelled) return AppleEventResult::cancellation();
    if (!transport_) return AppleEventResult::failure(appleEventError::noSuchProcess);
    AppleEvent event;
    event.target = AEDescriptor::processTarget(pid());
    event.eventClass = code(eventClass);
    event.eventID = code(eventID);
    if (direct) event.parameters.setParameter(code(QStringLiteral("----")), *direct);
    if (data) event.parameters.setParameter(code(QStringLiteral("data")), *data);
    for (const auto& [keyword, value] : parameters) event.parameters.setParameter(keyword, value);
    const AppleEventReply reply = transport_->send(event, sendOptions, timeout);
    if (reply.status != 0) return AppleEventResult::failure(reply.status);
    // A zero send status covers the delivery alone; the target can still report its own error in
    // the reply. An "errn" that is absent, zero or not readable as an integer counts as success.
    if (auto errn = reply.parameters.parameter(code(QStringLiteral("errn")))) {
        const std::int32_t number = errn->toInt32().value_or(0);
        if (number != 0) return AppleEventResult::failure(number);
    }
    // A reply without a result is still ok(), so callers that need a value must look at the
    // descriptor itself.
    return AppleEventResult::success(reply.parameters.parameter(code(QStringLiteral("----"))).value_or(AEDescriptor()));
}

AppleEventResult AppleEventEndpoint::get(const QString& property, const AEDescriptor& container,
                                         const CancelFlag* cancelled) const {
    // For a property, the wanted class and the key form are both "prop", and the key is the
    // property's code as a type descriptor.
    auto specifier = object(QStringLiteral("prop"), QStringLiteral("prop"), AEDescriptor::typeCode(code(property)),
                            container);
    if (!specifier) return AppleEventResult::failure(appleEventError::coercionFailed);
    return perform(QStringLiteral("core"), QStringLiteral("getd"), *specifier, std::nullopt, {}, defaultTimeout,
                   cancelled);
}

}  // namespace ovinta
