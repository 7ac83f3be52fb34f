#pragma once
// One event of the input stream, in macOS's numbers: event types, virtual key codes and modifier
// flag bits are the platform's own, so stored key codes and flags mean the same everywhere.
// Locations are in event space (origin at the lower left of the main display, y up).
#include <QPointF>

#include <cstdint>

namespace ovinta {

// Event type numbers as the platform numbers them.
enum class InputEventType : std::uint32_t {
    null = 0,
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    rightMouseDragged = 7,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    scrollWheel = 22,
    otherMouseDown = 25,
    otherMouseUp = 26,
    otherMouseDragged = 27,
    // Notices a tap's callback receives after the system disabled it.
    tapDisabledByTimeout = 0xFFFFFFFE,
    tapDisabledByUserInput = 0xFFFFFFFF,
};

// A set of event types: bit (1 << type) per type; types of 64 or more have no bit.
using EventMask = std::uint64_t;
constexpr EventMask eventMaskBit(InputEventType type) {
    auto n = std::uint32_t(type);
    return n < 64 ? EventMask(1) << n : 0;
}

// Modifier flag bits of an event.
namespace EventFlags {
inline constexpr std::uint64_t alphaShift = 0x10000;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
// Shift, Control, Option and Command: the bits shortcuts compare.
inline constexpr std::uint64_t modifiers = 0x1E0000;
// Which physical key of a pair is down.
inline constexpr std::uint64_t leftControlDevice = 0x1;
inline constexpr std::uint64_t leftShiftDevice = 0x2;
inline constexpr std::uint64_t rightShiftDevice = 0x4;
inline constexpr std::uint64_t leftCommandDevice = 0x8;
inline constexpr std::uint64_t rightCommandDevice = 0x10;
inline constexpr std::uint64_t leftOptionDevice = 0x20;
inline constexpr std::uint64_t rightOptionDevice = 0x40;
inline constexpr std::uint64_t rightControlDevice = 0x2000;
}  // namespace EventFlags

// Virtual key codes the program names.
namespace KeyCode {
inline constexpr std::int64_t a = 0;
inline constexpr std::int64_t d = 2;
inline constexpr std::int64_t section = 10;  // above Tab on ISO keyboards, left of Z elsewhere
inline constexpr std::int64_t q = 12;
inline constexpr std::int64_t returnKey = 36;
inline constexpr std::int64_t comma = 43;
inline constexpr std::int64_t tab = 48;
inline constexpr std::int64_t space = 49;
inline constexpr std::int64_t grave = 50;  // above Tab on ANSI keyboards, left of Z on ISO
inline constexpr std::int64_t escape = 53;
inline constexpr std::int64_t rightCommand = 54;
inline constexpr std::int64_t leftCommand = 55;
inline constexpr std::int64_t leftShift = 56;
inline constexpr std::int64_t leftOption = 58;
inline constexpr std::int64_t leftControl = 59;
inline constexpr std::int64_t rightShift = 60;
inline constexpr std::int64_t rightOption = 61;
inline constexpr std::int64_t rightControl = 62;
inline constexpr std::int64_t keypadEnter = 76;
inline constexpr std::int64_t leftArrow = 123;
inline constexpr std::int64_t rightArrow = 124;
inline constexpr std::int64_t downArrow = 125;
inline constexpr std::int64_t upArrow = 126;
}  // namespace KeyCode

struct InputEvent {
    InputEventType type = InputEventType::null;
    std::int64_t keyCode = 0;     // keyboard events: the virtual key code
    std::uint64_t flags = 0;      // modifier flags at the event
    bool autorepeat = false;      // keyDown: the system's own key repeat
    std::int64_t mouseButton = 0; // mouse events: 0 left, 1 right, 2 and up other buttons
    QPointF location;             // event space: origin lower left of the main display, y up

    static InputEvent keyDown(std::int64_t code, std::uint64_t flags = 0, bool autorepeat = false) {
        return {InputEventType::keyDown, code, flags, autorepeat, 0, {}};
    }
    static InputEvent keyUp(std::int64_t code, std::uint64_t flags = 0) {
        return {InputEventType::keyUp, code, flags, false, 0, {}};
    }
    // A modifier key went down or up; `flags` are the flags after the change.
    static InputEvent flagsChanged(std::int64_t code, std::uint64_t flags) {
        return {InputEventType::flagsChanged, code, flags, false, 0, {}};
    }
    static InputEvent mouse(InputEventType type, QPointF location, std::int64_t button = -1,
                            std::uint64_t flags = 0);

    bool isKeyboard() const {
        return type == InputEventType::keyDown || type == InputEventType::keyUp ||
               type == InputEventType::flagsChanged;
    }
    bool operator==(const InputEvent&) const = default;
};

// The button number a mouse event type implies (-1 asks for it).
inline InputEvent InputEvent::mouse(InputEventType type, QPointF location, std::int64_t button,
                                    std::uint64_t flags) {
    if (button < 0) {
        switch (type) {
        case InputEventType::rightMouseDown:
        case InputEventType::rightMouseUp:
        case InputEventType::rightMouseDragged: button = 1; break;
        case InputEventType::otherMouseDown:
        case InputEventType::otherMouseUp:
        case InputEventType::otherMouseDragged: button = 2; break;
        default: button = 0; break;
        }
    }
    return {type, 0, flags, false, button, location};
}

}  // namespace ovinta
