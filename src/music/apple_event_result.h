#pragma once
// The outcome of one Apple Event exchange: the reply's result, or a failure carrying one numeric
// code whether the system or the target reported it; a cancelled exchange is a case of its own.
#include "platform/apple_event_descriptor.h"

#include <cstdint>
#include <optional>

namespace ovinta {

class AppleEventResult {
public:
    static AppleEventResult success(AEDescriptor value) { return AppleEventResult(std::move(value), 0, false); }
    static AppleEventResult failure(std::int32_t code) { return AppleEventResult(std::nullopt, code, false); }
    static AppleEventResult cancellation() { return AppleEventResult(std::nullopt, 0, true); }

    bool ok() const { return value_.has_value(); }
    bool cancelled() const { return cancelled_; }
    // The result; the null descriptor for a failure.
    const AEDescriptor& value() const { return value_ ? *value_ : null_; }
    // The failure's code; 0 on success or cancellation.
    std::int32_t code() const { return code_; }

private:
    AppleEventResult(std::optional<AEDescriptor> value, std::int32_t code, bool cancelled)
        : value_(std::move(value)), code_(code), cancelled_(cancelled) {}
    std::optional<AEDescriptor> value_;
    std::int32_t code_;
    bool cancelled_;
    static inline const AEDescriptor null_{};
};

}  // namespace ovinta
