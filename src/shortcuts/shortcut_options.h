#pragma once
// How an open switcher is confirmed and how it steps backwards: which Command key confirms by a
// tap, the extra backwards key, Return, and the user's own confirm and backwards keys. Stored as
// JSON under "shortcutOptions"; the key filter reads it on every key event.
#include "runtime/enum_text.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ovinta {

class UserDefaults;

// A virtual key code with the text the key recorder saw for it; ShortcutOptions::Key. Defined
// outside ShortcutOptions so that its member initializers are known where the options hold one.
struct ShortcutKey {
    std::int64_t code = 0;
    QString label;

    // What the user sees: "Mellomrom" for Space, the localised "Tast <n>" for a label that
    // only names its own code, otherwise the recorded label.
    QString displayLabel() const;
    bool operator==(const ShortcutKey&) const = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("code", self.code);
        visit("label", self.label);
    }
};

struct ShortcutOptions {
    using Key = ShortcutKey;

    enum class CommandTap { either, left, right, disabled };
    enum class Back { aboveTab, nextToZ, pair, custom, disabled };

    CommandTap commandTap = CommandTap::either;
    Back back = Back::aboveTab;
    bool returnEnabled = true;
    std::optional<Key> confirmKey;
    std::optional<Key> backKey;

    // The extra navigation step `key` gives, or none.
    std::optional<int> extraStep(std::int64_t key, bool command, bool iso) const;
    // The enabled ways to confirm in waiting mode ("↩ / ⌘"), or the localised "Klikk".
    QString confirmationLabel() const;

    bool operator==(const ShortcutOptions&) const = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("commandTap", self.commandTap);
        visit("back", self.back);
        visit("returnEnabled", self.returnEnabled);
        visit("confirmKey", self.confirmKey);
        visit("backKey", self.backKey);
    }

    // The stored value under "shortcutOptions"; the defaults as a whole when it is missing or
    // unreadable in any part.
    static ShortcutOptions stored(const UserDefaults& defaults);
    // Writes the value; unreadable bytes already stored are kept under the ".unreadable" key
    // first. When the value cannot be encoded the key is removed.
    void store(UserDefaults& defaults) const;
};

// Whether a tap of the Command key `key` (55 left, 54 right) may confirm.
bool accepts(ShortcutOptions::CommandTap tap, std::int64_t key);

template <>
struct EnumText<ShortcutOptions::CommandTap> {
    static constexpr EnumCase<ShortcutOptions::CommandTap> cases[] = {
        {ShortcutOptions::CommandTap::either, u"Begge ⌘-tastene"},
        {ShortcutOptions::CommandTap::left, u"Kun venstre ⌘"},
        {ShortcutOptions::CommandTap::right, u"Kun høyre ⌘"},
        {ShortcutOptions::CommandTap::disabled, u"Av"},
    };
};

template <>
struct EnumText<ShortcutOptions::Back> {
    static constexpr EnumCase<ShortcutOptions::Back> cases[] = {
        {ShortcutOptions::Back::aboveTab, u"⌘ + tasten over Tab"},
        {ShortcutOptions::Back::nextToZ, u"⌘ + tasten til venstre for Z"},
        {ShortcutOptions::Back::pair, u"A / D uten ⌘ i ventemodus"},
        {ShortcutOptions::Back::custom, u"Egen tast"},
        {ShortcutOptions::Back::disabled, u"Ingen ekstra tast"},
    };
};

}  // namespace ovinta
