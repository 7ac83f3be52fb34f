#pragma once
// A key combination: a key with the modifier flags that must be held, where it works (everywhere
// or only inside the open switcher) and which Command key it wants. The launcher's hot key and
// every rule's shortcut are one of these; the same JSON object is stored for both.
#include "runtime/enum_text.h"
#include "shortcuts/shortcut_options.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ovinta {

struct KeyBinding {
    enum class Scope { global, panel };
    enum class CommandSide { either, left, right };

    Scope scope = Scope::global;
    // A binding without a key never matches.
    std::optional<ShortcutOptions::Key> key;
    // Only the device-independent bits: Shift, Control, Option, Command.
    std::uint64_t modifiers = 0x100000;
    // Consulted only when the event has the Command flag.
    CommandSide side = CommandSide::either;

    // "⌥⌘K", "Venstre ⌘Mellomrom", or "Velg tast …" without a key.
    QString label() const;
    // Whether Command held on the side the device bits of `flags` tell fits `side`.
    bool fitsCommandSide(std::uint64_t flags) const;
    // Why the combination cannot be used (reserved by macOS, the switcher's own keys), or none.
    std::optional<QString> conflict(const ShortcutOptions& options, bool iso) const;
    // Whether this binding and `other` would fire on the same key press (labels aside).
    bool overlaps(const KeyBinding& other) const;

    bool operator==(const KeyBinding&) const = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("scope", self.scope);
        visit("key", self.key);
        visit("modifiers", self.modifiers);
        visit("side", self.side);
    }
};

template <>
struct EnumText<KeyBinding::Scope> {
    static constexpr EnumCase<KeyBinding::Scope> cases[] = {
        {KeyBinding::Scope::global, u"Globalt"},
        {KeyBinding::Scope::panel, u"I appbytteren"},
    };
};

template <>
struct EnumText<KeyBinding::CommandSide> {
    static constexpr EnumCase<KeyBinding::CommandSide> cases[] = {
        {KeyBinding::CommandSide::either, u"Begge"},
        {KeyBinding::CommandSide::left, u"Venstre"},
        {KeyBinding::CommandSide::right, u"Høyre"},
    };
};

}  // namespace ovinta
