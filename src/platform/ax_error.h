/*
 * Names the outcomes of Accessibility calls as a scoped 32-bit enum, so a code does not mix with
 * plain integers without a cast.
 */
#pragma once
// Accessibility error codes, with macOS's numbers.
#include <cstdint>

namespace ovinta {

enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    invalidUIElementObserver = -25203,
    cannotComplete = -25204,
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    notificationUnsupported = -25207,
    notImplemented = -25208,
    notificationAlreadyRegistered = -25209,
    notificationNotRegistered = -25210,
    apiDisabled = -25211,
    // The attribute exists but currently holds nothing, unlike attributeUnsupported.
    noValue = -25212,
    parameterizedAttributeUnsupported = -25213,
    notEnoughPrecision = -25214,
};

}  // namespace ovinta
