/*
 * Checks a keyboard shortcut as a plain value: how it is shown, stored and compared, and when it
 * is refused. Two questions are kept apart. `conflict` holds one binding against macOS and the
 * switcher's own keys and answers with a message or nothing, while `overlaps` holds two bindings
 * against each other. Equality is stricter than `overlaps`, since it also looks at the key's
 * label. Most cases stand in tables whose row name is put in the trace, and no state is shared
 * between the tests.
 */
#include "shortcuts/key_binding.h"
#include "shortcuts/rule_shortcut.h"

#include "runtime/json_coding.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Key = ShortcutOptions::Key;

// 0x100000 is the Command flag, so the modifiers are chosen beforehand and just the key is
// missing. The label then asks for a key instead of showing a lone ⌘.
TEST(KeyBinding, ANewBindingIsGlobalCommandEitherSideWithoutKey) {
    KeyBinding b;
    EXPECT_EQ(b.scope, KeyBinding::Scope::global);
    EXPECT_FALSE(b.key);
    EXPECT_EQ(b.modifiers, 0x100000u);
    EXPECT_EQ(b.side, KeyBinding::CommandSide::either);
    EXPECT_EQ(b.label(), QStringLiteral("Velg tast …"));
}

TEST(KeyBinding, Labels) {
    struct Row {
        KeyBinding binding;
        const char* label;
    };
    // The modifiers are written in the order ⌃⌥⇧⌘, whatever their bits: 0x1E0000 has all four. The
    // side is named only when Command takes part; 0x60000 is Control and Shift, so "right" leaves
    // no trace in the third row. Key 49 is shown as "Mellomrom" although its stored label is
    // "Space".
    const Row rows[] = {
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x180000, KeyBinding::CommandSide::either}, "⌥⌘K"},
        {{KeyBinding::Scope::global, Key{49, "Space"}, 0x100000, KeyBinding::CommandSide::left}, "Venstre ⌘Mellomrom"},
        {{KeyBinding::Scope::panel, Key{36, "↩"}, 0x60000, KeyBinding::CommandSide::right}, "⌃⇧↩"},
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x80000, KeyBinding::CommandSide::left}, "⌥K"},
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x1E0000, KeyBinding::CommandSide::right}, "Høyre ⌃⌥⇧⌘K"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.binding.label(), QString::fromUtf8(r.label));
}

// The low bits tell the two Command keys apart: 0x8 is the left one and 0x10 the right one.
// 0x100018 has both held down and does not count as left. 0x100000 has neither bit, so it fits
// "either" but not "right".
TEST(KeyBinding, CommandSideFromTheDeviceBits) {
    KeyBinding b;
    b.side = KeyBinding::CommandSide::left;
    EXPECT_TRUE(b.fitsCommandSide(0x100008));
    EXPECT_FALSE(b.fitsCommandSide(0x100010));
    EXPECT_FALSE(b.fitsCommandSide(0x100018));
    b.side = KeyBinding::CommandSide::right;
    EXPECT_TRUE(b.fitsCommandSide(0x100010));
    EXPECT_FALSE(b.fitsCommandSide(0x100000));
    b.side = KeyBinding::CommandSide::either;
    EXPECT_TRUE(b.fitsCommandSide(0x100000));
}

TEST(KeyBinding, StoredObject) {
    // 786432 is 0xC0000, Option (0x80000) and Control (0x40000) together.
    KeyBinding b{KeyBinding::Scope::global, Key{49, "Mellomrom"}, 786432, KeyBinding::CommandSide::either};
    auto bytes = encodeJson(b);
    ASSERT_TRUE(bytes);
    // The written-out text pins the stored names and captions. Encoding and decoding alone would
    // still agree if both changed together, and shortcuts stored earlier could then no longer be
    // read.
    auto back = decodeJson<KeyBinding>(
        R"({"scope":"Globalt","key":{"code":49,"label":"Mellomrom"},"modifiers":786432,"side":"Begge"})");
    EXPECT_EQ(back, b);
    EXPECT_EQ(decodeJson<KeyBinding>(*bytes), b);
    // Without "key": no key. A panel binding reads its Norwegian scope.
    auto keyless = decodeJson<KeyBinding>(R"({"scope":"I appbytteren","modifiers":0,"side":"Høyre"})");
    ASSERT_TRUE(keyless);
    EXPECT_FALSE(keyless->key);
    EXPECT_EQ(keyless->scope, KeyBinding::Scope::panel);
    EXPECT_EQ(keyless->side, KeyBinding::CommandSide::right);
    // The key may be missing, but an unknown scope, negative modifiers or missing modifiers reject
    // the whole object instead of falling back to a default.
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Overalt","modifiers":0,"side":"Begge"})"));
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Globalt","modifiers":-1,"side":"Begge"})"));
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Globalt","side":"Begge"})"));
}

// The label counts for equality, so a changed label is seen as a change, although `overlaps`
// treats the two bindings as the same shortcut. A `RuleShortcut` with the same id follows its
// binding in this.
TEST(KeyBinding, BindingsDifferingOnlyInTheirLabelAreUnequal) {
    KeyBinding a{KeyBinding::Scope::global, Key{40, "K"}, 0x100000, KeyBinding::CommandSide::either};
    KeyBinding b = a;
    b.key->label = "k";
    EXPECT_NE(a, b);
    QUuid id = QUuid::createUuid();
    EXPECT_EQ((RuleShortcut{id, a}), (RuleShortcut{id, a}));
    EXPECT_NE((RuleShortcut{id, a}), (RuleShortcut{id, b}));
}

// Every check of the combination, in order, in both scopes.
TEST(KeyBinding, Conflicts) {
    using Scope = KeyBinding::Scope;
    const QString none;
    const QString chooseKey = "Velg en tast.";
    const QString modifier = "Velg minst én av ⌘, ⌥ og ⌃ sammen med tasten.";
    const QString reserved = "Snarveien er reservert av macOS. Velg en annen kombinasjon.";
    const QString switching = "Denne kombinasjonen brukes til å bytte app.";
    const QString taken = "Denne kombinasjonen brukes allerede i appbytteren.";
    const QString navigation = "Denne tasten brukes til navigering i appbytteren.";
    // The flags are combined with "or": Command and Shift give 0x120000, the value written out in
    // the next test.
    constexpr std::uint64_t cmd = 0x100000, opt = 0x80000, ctrl = 0x40000, shift = 0x20000;
    // `global` and `panel` are the messages expected for the same combination in the two scopes.
    // They part where the switcher's own keys are concerned, which block a binding inside the
    // switcher but not a global one.
    struct Row {
        const char* name;
        std::optional<std::int64_t> key;
        std::uint64_t modifiers;
        QString global;
        QString panel;
    };
    // The order shows where several checks could apply: a missing key is reported before the
    // modifiers, and Shift alone is not modifier enough. The checks differ in how they treat extra
    // modifiers. Command-Option-Escape is reserved only in exactly that form, so adding Shift
    // frees it. Command-Tab and Command with an arrow stay taken with Shift added, but not with
    // Control. Command-Q is again exact, so Shift-Command-Q is free.
    const Row rows[] = {
        {"Command-K", 40, cmd, none, none},
        {"no key comes before the modifier test", std::nullopt, shift, chooseKey, chooseKey},
        {"Shift-K", 40, shift, modifier, modifier},
        {"K alone", 40, 0, modifier, modifier},
        {"Command-Option-Escape", 53, cmd | opt, reserved, reserved},
        {"Shift-Command-Option-Escape", 53, cmd | opt | shift, none, none},
        {"Control-Command-Option-Escape", 53, cmd | opt | ctrl, none, none},
        {"Command-Tab", 48, cmd, switching, switching},
        {"Shift-Command-Tab", 48, cmd | shift, switching, switching},
        {"Control-Command-Tab", 48, cmd | ctrl, none, none},
        {"Option-Command-Tab", 48, cmd | opt, none, none},
        {"Command-Q", 12, cmd, none, taken},
        {"Shift-Command-Q", 12, cmd | shift, none, none},
        {"Command-comma", 43, cmd, none, taken},
        {"Command-Return", 36, cmd, none, navigation},
        {"Shift-Command-Down", 125, cmd | shift, none, navigation},
        {"Command-Left", 123, cmd, none, navigation},
        {"Command-Escape", 53, cmd, none, navigation},
        {"Command-keypad Enter", 76, cmd, none, navigation},
        {"Option-Return", 36, opt, none, none},
        {"Control-Command-Up", 126, cmd | ctrl, none, none},
    };
    const ShortcutOptions options;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KeyBinding b;
        if (r.key) b.key = Key{*r.key, "x"};
        b.modifiers = r.modifiers;
        b.scope = Scope::global;
        // "No conflict" is turned into the same default string as `none`, so one column can hold
        // both outcomes.
        EXPECT_EQ(b.conflict(options, false).value_or(QString()), r.global);
        b.scope = Scope::panel;
        EXPECT_EQ(b.conflict(options, false).value_or(QString()), r.panel);
    }
}

// The extra backwards key with Command alone is the switcher's inside it; which physical key that
// is depends on the keyboard.
TEST(KeyBinding, TheExtraBackwardsKeyConflictsInsideTheSwitcher) {
    const QString taken = "Denne kombinasjonen brukes allerede i appbytteren.";
    // `aboveTab` needs no key of its own, since the keyboard type decides which one is meant;
    // `custom` brings its key along.
    ShortcutOptions aboveTab;
    aboveTab.back = ShortcutOptions::Back::aboveTab;
    ShortcutOptions custom;
    custom.back = ShortcutOptions::Back::custom;
    custom.backKey = Key{40, "K"};
    struct Row {
        const char* name;
        ShortcutOptions options;
        std::int64_t key;
        bool iso;
        bool conflicts;
    };
    // The key above Tab has code 50 on an ANSI keyboard and 10 on an ISO one. The other code must
    // be free in both cases, so a fixed number would fail two of the rows.
    const Row rows[] = {
        {"above Tab, ANSI, key 50", aboveTab, 50, false, true},
        {"above Tab, ANSI, key 10", aboveTab, 10, false, false},
        {"above Tab, ISO, key 10", aboveTab, 10, true, true},
        {"above Tab, ISO, key 50", aboveTab, 50, true, false},
        {"custom key", custom, 40, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        KeyBinding b{KeyBinding::Scope::panel, Key{r.key, "x"}, 0x100000, KeyBinding::CommandSide::either};
        EXPECT_EQ(b.conflict(r.options, r.iso), r.conflicts ? std::optional(taken) : std::nullopt);
        // The same binding is tried twice more, changed in one respect at a time: first global,
        // then back inside the switcher with Shift added (0x120000). Either change is enough to
        // lift the conflict.
        b.scope = KeyBinding::Scope::global;
        EXPECT_FALSE(b.conflict(r.options, r.iso));
        b.scope = KeyBinding::Scope::panel;
        b.modifiers = 0x120000;
        EXPECT_FALSE(b.conflict(r.options, r.iso));
    }
}

// Two bindings overlap when the key code, the modifiers and the scope agree and the sides can be
// met by the same press. Left and right exclude each other, while "either" meets both.
TEST(KeyBinding, Overlaps) {
    using Side = KeyBinding::CommandSide;
    using Scope = KeyBinding::Scope;
    // Scope and label have defaults, so a row names them only where they matter. An empty key
    // leaves the binding without one.
    auto binding = [](std::optional<std::int64_t> key, std::uint64_t modifiers, Side side, Scope scope = Scope::global,
                      const char* label = "K") {
        KeyBinding b;
        if (key) b.key = Key{*key, label};
        b.modifiers = modifiers;
        b.side = side;
        b.scope = scope;
        return b;
    };
    struct Row {
        const char* name;
        KeyBinding a, b;
        bool overlap;
    };
    // Two bindings without a key agree on it and so overlap; one with and one without do not. In
    // the last row 0x80000 is Option without Command, so left and right have nothing to tell apart
    // and the two overlap.
    const Row rows[] = {
        {"left and right", binding(40, 0x100000, Side::left), binding(40, 0x100000, Side::right), false},
        {"left and either", binding(40, 0x100000, Side::left), binding(40, 0x100000, Side::either), true},
        {"left and left", binding(40, 0x100000, Side::left), binding(40, 0x100000, Side::left), true},
        {"labels are not compared", binding(40, 0x100000, Side::either, Scope::global, "K"),
         binding(40, 0x100000, Side::either, Scope::global, "k"), true},
        {"other key", binding(40, 0x100000, Side::either), binding(41, 0x100000, Side::either), false},
        {"other modifiers", binding(40, 0x100000, Side::either), binding(40, 0x120000, Side::either), false},
        {"other scope", binding(40, 0x100000, Side::either), binding(40, 0x100000, Side::either, Scope::panel), false},
        {"both without key", binding(std::nullopt, 0x100000, Side::either), binding(std::nullopt, 0x100000, Side::either), true},
        {"one without key", binding(std::nullopt, 0x100000, Side::either), binding(40, 0x100000, Side::either), false},
        {"sides count only with Command", binding(40, 0x80000, Side::left), binding(40, 0x80000, Side::right), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Asked both ways round, since the answer must not depend on which binding was stored
        // first.
        EXPECT_EQ(r.a.overlaps(r.b), r.overlap);
        EXPECT_EQ(r.b.overlaps(r.a), r.overlap);
    }
}

}  // namespace
}  // namespace ovinta
