#pragma once
// A key event as a window of the program receives it from the system: the key's virtual key code
// and modifier flags in macOS's numbers, with the characters the key types (Shift applied) and
// the characters it types without modifiers. Keys that reach this application while it is in
// front come to its key window in this form.
#include <QString>

#include <cstdint>

namespace ovinta {

struct KeyEvent {
    bool keyDown = true;
    std::int64_t keyCode = 0;
    std::uint64_t flags = 0;
    QString characters;
    QString charactersIgnoringModifiers;
    bool isRepeat = false;
    bool operator==(const KeyEvent&) const = default;
};

// The flag bits that are not tied to one device (the upper half): what "exactly Command" tests.
inline constexpr std::uint64_t deviceIndependentFlags = 0xFFFF0000;

}  // namespace ovinta
