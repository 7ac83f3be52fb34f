#include "shortcuts/key_binding.h"
#include "shortcuts/rule_shortcut.h"

#include "runtime/json_coding.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Key = ShortcutOptions::Key;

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
    const Row rows[] = {
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x180000, KeyBinding::CommandSide::either}, "⌥⌘K"},
        {{KeyBinding::Scope::global, Key{49, "Space"}, 0x100000, KeyBinding::CommandSide::left}, "Venstre ⌘Mellomrom"},
        {{KeyBinding::Scope::panel, Key{36, "↩"}, 0x60000, KeyBinding::CommandSide::right}, "⌃⇧↩"},
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x80000, KeyBinding::CommandSide::left}, "⌥K"},
        {{KeyBinding::Scope::global, Key{40, "K"}, 0x1E0000, KeyBinding::CommandSide::right}, "Høyre ⌃⌥⇧⌘K"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.binding.label(), QString::fromUtf8(r.label));
}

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
    KeyBinding b{KeyBinding::Scope::global, Key{49, "Mellomrom"}, 786432, KeyBinding::CommandSide::either};
    auto bytes = encodeJson(b);
    ASSERT_TRUE(bytes);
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
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Overalt","modifiers":0,"side":"Begge"})"));
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Globalt","modifiers":-1,"side":"Begge"})"));
    EXPECT_FALSE(decodeJson<KeyBinding>(R"({"scope":"Globalt","side":"Begge"})"));
}

TEST(KeyBinding, BindingsDifferingOnlyInTheirLabelAreUnequal) {
    KeyBinding a{KeyBinding::Scope::global, Key{40, "K"}, 0x100000, KeyBinding::CommandSide::either};
    KeyBinding b = a;
    b.key->label = "k";
    EXPECT_NE(a, b);
    QUuid id = QUuid::createUuid();
    EXPECT_EQ((RuleShortcut{id, a}), (RuleShortcut{id, a}));
    EXPECT_NE((RuleShortcut{id, a}), (RuleShortcut{id, b}));
}

}  // namespace
}  // namespace ovinta
