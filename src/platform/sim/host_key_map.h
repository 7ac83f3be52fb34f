#pragma once
// The host keyboard as the simulated Mac's keyboard. X11 key codes (what Qt reports as the native
// scan code on xcb: evdev code + 8) map to macOS virtual key codes by physical position, in one
// table. Super is Command, Alt is Option, Control is Control; left and right are told apart by
// the key code, and a held modifier sets macOS's flag bits (EventFlags), device bits included.
#include "platform/input_event.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace ovinta {

// One physical key: its X11 key code, its macOS virtual key code and the name scripts use.
struct HostKey {
    std::uint32_t x11;
    std::uint16_t mac;
    const char* name;
};

class HostKeyMap {
public:
    // Every mapped key, in X11 key-code order.
    static std::span<const HostKey> table();
    static std::optional<std::uint16_t> macKeyCode(std::uint32_t x11KeyCode);
    static std::optional<std::uint32_t> x11KeyCode(std::uint16_t macKeyCode);
    // Key names as scripts write them ("tab", "a", "cmd", "rcmd", "left"); case is ignored and a
    // few aliases are accepted ("command", "esc", "backspace", "alt").
    static std::optional<std::uint16_t> keyCodeNamed(QStringView name);
    // What the key types without modifiers on a U.S. layout ("q", ","); empty for keys that type
    // no character (arrows, Return, modifiers).
    static QString charactersIgnoringModifiers(std::uint16_t macKeyCode);
    // What the key types on a U.S. layout with these modifier flags: Shift gives the upper line
    // ("A", "!", "?"), Caps Lock capitals for letters only; the same as without modifiers
    // otherwise.
    static QString characters(std::uint16_t macKeyCode, std::uint64_t flags);
    // The key that types `character` on a U.S. layout and whether Shift is held for it ("A" is
    // Shift and "a", "?" is Shift and "/"); none for characters that layout has no key for.
    struct Typing {
        std::uint16_t keyCode;
        bool shift;
    };
    static std::optional<Typing> typing(QChar character);
    // The flag bits a held modifier key sets (general and device bit); 0 for other keys.
    static std::uint64_t modifierBits(std::uint16_t macKeyCode);

    // Translates a host key event and follows the held modifiers. Modifier keys give
    // flagsChanged (Caps Lock toggles on each press), other keys keyDown/keyUp with the current
    // flags. An unmapped key gives none and changes nothing.
    std::optional<InputEvent> translate(std::uint32_t x11KeyCode, bool pressed,
                                        bool autoRepeat = false);
    // The same for a macOS key code (scripts name keys, not host codes).
    std::optional<InputEvent> translateMac(std::uint16_t macKeyCode, bool pressed,
                                           bool autoRepeat = false);

    std::uint64_t flags() const { return flags_; }
    // Forgets held modifiers (the window lost focus, so their releases will not arrive).
    void reset() { flags_ &= EventFlags::alphaShift; }

private:
    std::uint64_t flags_ = 0;
};

}  // namespace ovinta
