/*
 * Turns key codes into simulated Mac key events and characters, using one sorted key table and
 * small tables of aliases, modifiers and shifted characters. The static lookups keep no state.
 * translate() maps a host code to a Mac code and passes it to translateMac(), which sends Caps
 * Lock, modifiers and other keys down separate paths. Each event carries flags_ as it stands after
 * the key, so calls must come in the order the keys move.
 */
#include "platform/sim/host_key_map.h"

#include <algorithm>
#include <array>

namespace ovinta {
namespace {

// X11 key code (evdev + 8) -> macOS virtual key code, by the key's place on the keyboard.
constexpr std::array<HostKey, 110> kKeys{{
    {9, 0x35, "escape"},
    {10, 0x12, "1"},
    {11, 0x13, "2"},
    {12, 0x14, "3"},
    {13, 0x15, "4"},
    {14, 0x17, "5"},
    {15, 0x16, "6"},
    {16, 0x1A, "7"},
    {17, 0x1C, "8"},
    {18, 0x19, "9"},
    {19, 0x1D, "0"},
    {20, 0x1B, "minus"},
    {21, 0x18, "equal"},
    {22, 0x33, "delete"},
    {23, 0x30, "tab"},
    {24, 0x0C, "q"},
    {25, 0x0D, "w"},
    {26, 0x0E, "e"},
    {27, 0x0F, "r"},
    {28, 0x11, "t"},
    {29, 0x10, "y"},
    {30, 0x20, "u"},
    {31, 0x22, "i"},
    {32, 0x1F, "o"},
    {33, 0x23, "p"},
    {34, 0x21, "leftbracket"},
    {35, 0x1E, "rightbracket"},
    {36, 0x24, "return"},
    {37, 0x3B, "ctrl"},
    {38, 0x00, "a"},
    {39, 0x01, "s"},
    {40, 0x02, "d"},
    {41, 0x03, "f"},
    {42, 0x05, "g"},
    {43, 0x04, "h"},
    {44, 0x26, "j"},
    {45, 0x28, "k"},
    {46, 0x25, "l"},
    {47, 0x29, "semicolon"},
    {48, 0x27, "quote"},
    {49, 0x32, "grave"},
    {50, 0x38, "shift"},
    {51, 0x2A, "backslash"},
    {52, 0x06, "z"},
    {53, 0x07, "x"},
    {54, 0x08, "c"},
    {55, 0x09, "v"},
    {56, 0x0B, "b"},
    {57, 0x2D, "n"},
    {58, 0x2E, "m"},
    {59, 0x2B, "comma"},
    {60, 0x2F, "period"},
    {61, 0x2C, "slash"},
    {62, 0x3C, "rshift"},
    {63, 0x43, "keypadmultiply"},
    {64, 0x3A, "opt"},
    {65, 0x31, "space"},
    {66, 0x39, "capslock"},
    {67, 0x7A, "f1"},
    {68, 0x78, "f2"},
    {69, 0x63, "f3"},
    {70, 0x76, "f4"},
    {71, 0x60, "f5"},
    {72, 0x61, "f6"},
    {73, 0x62, "f7"},
    {74, 0x64, "f8"},
    {75, 0x65, "f9"},
    {76, 0x6D, "f10"},
    {77, 0x47, "keypadclear"},  // Num Lock sits where the Mac keypad has Clear
    {79, 0x59, "keypad7"},
    {80, 0x5B, "keypad8"},
    {81, 0x5C, "keypad9"},
    {82, 0x4E, "keypadminus"},
    {83, 0x56, "keypad4"},
    {84, 0x57, "keypad5"},
    {85, 0x58, "keypad6"},
    {86, 0x45, "keypadplus"},
    {87, 0x53, "keypad1"},
    {88, 0x54, "keypad2"},
    {89, 0x55, "keypad3"},
    {90, 0x52, "keypad0"},
    {91, 0x41, "keypaddecimal"},
    {94, 0x0A, "section"},  // the ISO key left of Z
    {95, 0x67, "f11"},
    {96, 0x6F, "f12"},
    {104, 0x4C, "keypadenter"},
    {105, 0x3E, "rctrl"},
    {106, 0x4B, "keypaddivide"},
    {108, 0x3D, "ropt"},
    {110, 0x73, "home"},
    {111, 0x7E, "up"},
    {112, 0x74, "pageup"},
    {113, 0x7B, "left"},
    {114, 0x7C, "right"},
    {115, 0x77, "end"},
    {116, 0x7D, "down"},
    {117, 0x79, "pagedown"},
    {118, 0x72, "help"},  // Insert is where the Mac's Help key was
    {119, 0x75, "forwarddelete"},
    {125, 0x51, "keypadequals"},
    {133, 0x37, "cmd"},
    {134, 0x36, "rcmd"},
    {191, 0x69, "f13"},
    {192, 0x6B, "f14"},
    {193, 0x71, "f15"},
    {194, 0x6A, "f16"},
    {195, 0x40, "f17"},
    {196, 0x4F, "f18"},
    {197, 0x50, "f19"},
    {198, 0x5A, "f20"},
}};

// Read in two directions: keyCodeNamed() turns an alias into a table name, and
// charactersIgnoringModifiers() goes from the name back to a one-character alias. Adding a
// one-character alias can therefore change what a key types.
struct Alias {
    const char* alias;
    const char* name;
};
constexpr Alias kAliases[] = {
    {"command", "cmd"},   {"lcmd", "cmd"},          {"rightcommand", "rcmd"},
    {"rightcmd", "rcmd"}, {"option", "opt"},        {"alt", "opt"},
    {"lopt", "opt"},      {"rightoption", "ropt"},  {"ralt", "ropt"},
    {"control", "ctrl"},  {"lctrl", "ctrl"},        {"rightcontrol", "rctrl"},
    {"lshift", "shift"},  {"rightshift", "rshift"}, {"esc", "escape"},
    {"enter", "return"},  {"backspace", "delete"},  {"backtick", "grave"},
    {"-", "minus"},       {"=", "equal"},           {",", "comma"},
    {".", "period"},      {"/", "slash"},           {";", "semicolon"},
    {"'", "quote"},       {"`", "grave"},           {"\\", "backslash"},
    {"[", "leftbracket"}, {"]", "rightbracket"},    {"§", "section"},
    {"insert", "help"},
};

// Each entry joins the general bit, shared by both sides, with the device bit of one side.
struct ModifierKey {
    std::uint16_t mac;
    std::uint64_t bits;
};
constexpr ModifierKey kModifiers[] = {
    {0x37, EventFlags::command | EventFlags::leftCommandDevice},
    {0x36, EventFlags::command | EventFlags::rightCommandDevice},
    {0x38, EventFlags::shift | EventFlags::leftShiftDevice},
    {0x3C, EventFlags::shift | EventFlags::rightShiftDevice},
    {0x3A, EventFlags::option | EventFlags::leftOptionDevice},
    {0x3D, EventFlags::option | EventFlags::rightOptionDevice},
    {0x3B, EventFlags::control | EventFlags::leftControlDevice},
    {0x3E, EventFlags::control | EventFlags::rightControlDevice},
};
// Kept out of kModifiers because it toggles on a press instead of being held, so modifierBits()
// gives 0 for it.
constexpr std::uint16_t kCapsLock = 0x39;

// Splits a modifier's bits: inside this mask is the side, outside it the general bit.
constexpr std::uint64_t kDeviceBits =
    EventFlags::leftCommandDevice | EventFlags::rightCommandDevice | EventFlags::leftShiftDevice |
    EventFlags::rightShiftDevice | EventFlags::leftOptionDevice | EventFlags::rightOptionDevice |
    EventFlags::leftControlDevice | EventFlags::rightControlDevice;

// The general bit stays while either side is held.
std::uint64_t withGeneralBits(std::uint64_t flags) {
    // General bits are cleared and rebuilt from the device bits. If both Shift keys are down and
    // the left is released, the right device bit still brings the general Shift bit back. The Caps
    // Lock bit is not among those cleared.
    flags &= ~(EventFlags::command | EventFlags::shift | EventFlags::option | EventFlags::control);
    for (const auto& m : kModifiers)
        if (flags & m.bits & kDeviceBits) flags |= m.bits & ~kDeviceBits;
    return flags;
}

}  // namespace

std::span<const HostKey> HostKeyMap::table() {
    return kKeys;
}

std::optional<std::uint16_t> HostKeyMap::macKeyCode(std::uint32_t x11KeyCode) {
    // The binary search relies on the table being sorted by X11 code. Gaps are caught by the
    // equality check: 78 has no entry, so the search lands on 79 and the answer is none.
    auto it = std::lower_bound(kKeys.begin(), kKeys.end(), x11KeyCode,
                               [](const HostKey& k, std::uint32_t code) { return k.x11 < code; });
    if (it == kKeys.end() || it->x11 != x11KeyCode) return std::nullopt;
    return it->mac;
}

std::optional<std::uint32_t> HostKeyMap::x11KeyCode(std::uint16_t macKeyCode) {
    // The table is not sorted by Mac code, so this is a linear scan.
    for (const auto& k : kKeys)
        if (k.mac == macKeyCode) return k.x11;
    return std::nullopt;
}

std::optional<std::uint16_t> HostKeyMap::keyCodeNamed(QStringView name) {
    QString wanted = name.trimmed().toString().toLower();
    // The loop runs on after a replacement, which is harmless as long as no table name is itself
    // an alias. " Esc " becomes "esc", then "escape", and gives 0x35.
    for (const auto& a : kAliases)
        if (wanted == QString::fromUtf8(a.alias)) wanted = QString::fromUtf8(a.name);
    for (const auto& k : kKeys)
        if (wanted == QLatin1String(k.name)) return k.mac;
    return std::nullopt;
}

QString HostKeyMap::charactersIgnoringModifiers(std::uint16_t macKeyCode) {
    for (const auto& k : kKeys) {
        if (k.mac != macKeyCode) continue;
        const QString name = QString::fromUtf8(k.name);
        // Letters and digits are named by the very character they type.
        if (name.size() == 1) return name;
        // Punctuation keys are named after their character's alias ("comma" for ",").
        for (const auto& a : kAliases)
            if (name == QLatin1String(a.name) && QString::fromUtf8(a.alias).size() == 1) return QString::fromUtf8(a.alias);
        if (name == QLatin1String("space")) return QStringLiteral(" ");
        // Keypad keys end here too: "keypad7" is neither one character long nor the target of an
        // alias, so it types nothing.
        return {};
    }
    return {};
}

namespace {
// The shifted characters of the number row and the punctuation keys, by their unshifted one.
const QString& plainRow() {
    // Paired by position with shiftedRow(), so both strings must keep the same length and order:
    // "1" and "!" are both at index 1, "/" and "?" both at index 20.
    static const QString plain = QStringLiteral("`1234567890-=[]\\;',./");
    return plain;
}
const QString& shiftedRow() {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    return shifted;
}
}  // namespace

QString HostKeyMap::characters(std::uint16_t macKeyCode, std::uint64_t flags) {
    const QString plain = charactersIgnoringModifiers(macKeyCode);
    // An empty result is passed on as it is; past this point there is exactly one character.
    if (plain.size() != 1) return plain;
    const QChar c = plain.front();
    // Shift and Caps Lock together still give a capital; they do not cancel out.
    if (c.isLetter()) return (flags & (EventFlags::shift | EventFlags::alphaShift)) ? QString(c.toUpper()) : plain;
    if (!(flags & EventFlags::shift)) return plain;
    const qsizetype i = plainRow().indexOf(c);
    // A character outside the row, such as the space or "§", is unchanged by Shift.
    return i >= 0 ? QString(shiftedRow()[i]) : plain;
}

// The reverse of characters(): it reduces the character to its unshifted form, then searches for
// the key that types it. "?" is found at index 20 of the shifted row, becomes "/" and gives key
// 0x2C with Shift.
std::optional<HostKeyMap::Typing> HostKeyMap::typing(QChar character) {
    const QString& plain = plainRow();
    const QString& shifted = shiftedRow();
    // Return and Tab have no entry in charactersIgnoringModifiers(), so the search below would not
    // find them.
    if (character == QLatin1Char('\n')) return Typing{0x24, false};
    if (character == QLatin1Char('\t')) return Typing{0x30, false};
    bool shift = false;
    QChar base = character;
    if (qsizetype i = shifted.indexOf(character); i >= 0) {
        base = plain[i];
        shift = true;
    } else if (character.isUpper() && character.toLower() != character) {
        base = character.toLower();
        shift = true;
    }
    // Keys that type nothing give an empty string, which never equals a character.
    for (const auto& k : kKeys)
        if (charactersIgnoringModifiers(k.mac) == base) return Typing{k.mac, shift};
    return std::nullopt;
}

// Callers also use the 0 as the test for "not a modifier".
std::uint64_t HostKeyMap::modifierBits(std::uint16_t macKeyCode) {
    for (const auto& m : kModifiers)
        if (m.mac == macKeyCode) return m.bits;
    return 0;
}

std::optional<InputEvent> HostKeyMap::translate(std::uint32_t x11KeyCode, bool pressed,
                                                bool autoRepeat) {
    auto mac = macKeyCode(x11KeyCode);
    // Leaves before flags_ is touched, so an unmapped key cannot disturb the modifier state.
    if (!mac) return std::nullopt;
    return translateMac(*mac, pressed, autoRepeat);
}

std::optional<InputEvent> HostKeyMap::translateMac(std::uint16_t mac, bool pressed,
                                                   bool autoRepeat) {
    if (mac == kCapsLock) {
        // A held modifier does not repeat, and Caps Lock changes on the press only.
        if (!pressed || autoRepeat) return std::nullopt;
        flags_ ^= EventFlags::alphaShift;
        return InputEvent::flagsChanged(mac, flags_);
    }
    if (std::uint64_t bits = modifierBits(mac)) {
        if (autoRepeat) return std::nullopt;
        std::uint64_t device = bits & kDeviceBits;
        // Only the device bit is set or cleared by hand; withGeneralBits() derives the rest. The
        // event then carries the new state, so releasing the only held Command key sends flags
        // without Command.
        flags_ = withGeneralBits(pressed ? (flags_ | device) : (flags_ & ~device));
        return InputEvent::flagsChanged(mac, flags_);
    }
    // The code is not checked against the table, so a Mac code without an entry still makes an
    // event. The repeat mark matters only for presses.
    return pressed ? InputEvent::keyDown(mac, flags_, autoRepeat) : InputEvent::keyUp(mac, flags_);
}

}  // namespace ovinta
