/*
 * Checks how the shortcut options are written to and read from JSON, and how they turn key presses
 * and settings into steps and labels. Stored text goes through a MemoryDefaults store and
 * `Options::stored`, which yields either the complete value or the defaults as a whole. The tests
 * stand alone, except that the last one replaces the installed strings table, which other code
 * shares, and must put it back.
 */
#include "shortcuts/shortcut_options.h"

#include "platform/sim/memory_defaults.h"
#include "runtime/json_coding.h"
#include "runtime/strings_table.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Options = ShortcutOptions;

// Malformed bytes give a null document and so an empty object, which makes the comparisons fail
// without a crash.
QJsonObject objectOf(const QByteArray& bytes) { return QJsonDocument::fromJson(bytes).object(); }

TEST(ShortcutOptionsJson, ANewValueEncodesToExactlyItsThreeRequiredKeys) {
    auto bytes = encodeJson(Options{});
    ASSERT_TRUE(bytes);
    QJsonObject o = objectOf(*bytes);
    // QJsonObject returns its keys sorted, hence the alphabetical list. Optional keys that are
    // unset must be left out, not written as null.
    EXPECT_EQ(o.keys(), (QStringList{"back", "commandTap", "returnEnabled"}));
    // These texts are the stored form of the choices, not just labels. Changing one would make
    // saved options unreadable, and they would then fall back to the defaults.
    EXPECT_EQ(o.value("commandTap").toString(), QStringLiteral("Begge ⌘-tastene"));
    EXPECT_EQ(o.value("back").toString(), QStringLiteral("⌘ + tasten over Tab"));
    EXPECT_EQ(o.value("returnEnabled"), QJsonValue(true));
}

TEST(ShortcutOptionsJson, BothOptionalKeysRoundTrip) {
    // Each value set below differs from its default, so a field lost on the way would show up in
    // the final comparison.
    Options options;
    options.commandTap = Options::CommandTap::right;
    options.back = Options::Back::custom;
    options.returnEnabled = false;
    options.confirmKey = Options::Key{40, QStringLiteral("K")};
    options.backKey = Options::Key{50, QStringLiteral("Tast 50")};
    auto bytes = encodeJson(options);
    ASSERT_TRUE(bytes);
    // The code has to be a JSON number; the stored cases below reject the same kind of value
    // written as text.
    EXPECT_EQ(objectOf(*bytes).value("backKey").toObject().value("code"), QJsonValue(50));
    EXPECT_EQ(decodeJson<Options>(*bytes), options);
}

// Each stored text, read through the defaults store the way the coordinator reads it.
struct StoredCase {
    const char* name;
    const char* json;
    std::optional<Options> expected;  // none: the defaults as a whole
};

class ShortcutOptionsStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ShortcutOptionsStored, ReadsAllOrNothing) {
    const auto& c = GetParam();
    MemoryDefaults defaults({{QStringLiteral("shortcutOptions"), QByteArray(c.json)}});
    // A rejected text must equal the full defaults. When `returnEnabled` is missing, for instance,
    // the readable left-only tap and the A / D choice are dropped as well.
    EXPECT_EQ(Options::stored(defaults), c.expected.value_or(Options{}));
}

// Differs from the defaults in all three required keys, so a read that kept only some of them
// could not match.
Options waiting() {
    Options o;
    o.commandTap = Options::CommandTap::left;
    o.back = Options::Back::pair;
    o.returnEnabled = false;
    return o;
}

// A custom choice without a recorded key is still readable; it just gives no step.
Options customWithoutKey() {
    Options o;
    o.back = Options::Back::custom;
    return o;
}

// An unknown extra key is ignored, but a missing required key, an unknown text or a wrong type
// rejects everything. That holds inside optional keys too: a `confirmKey` whose code is "40"
// discards the three valid values beside it. The number 1 does not count as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutOptionsStored,
    ::testing::Values(
        StoredCase{"Complete", R"({"commandTap":"Kun venstre ⌘","back":"A / D uten ⌘ i ventemodus","returnEnabled":false})",
                   waiting()},
        StoredCase{"UnknownKeysAreIgnored",
                   R"({"commandTap":"Kun venstre ⌘","back":"A / D uten ⌘ i ventemodus","returnEnabled":false,"x":1})",
                   waiting()},
        StoredCase{"MissingReturnEnabled", R"({"commandTap":"Kun venstre ⌘","back":"A / D uten ⌘ i ventemodus"})",
                   std::nullopt},
        StoredCase{"UnknownBackText", R"({"commandTap":"Kun venstre ⌘","back":"Bakover","returnEnabled":false})",
                   std::nullopt},
        StoredCase{"KeyCodeStoredAsText",
                   R"({"commandTap":"Kun venstre ⌘","back":"A / D uten ⌘ i ventemodus","returnEnabled":false,)"
                   R"("confirmKey":{"code":"40","label":"K"}})",
                   std::nullopt},
        StoredCase{"KeyWithoutLabel",
                   R"({"commandTap":"Av","back":"Egen tast","returnEnabled":true,"backKey":{"code":40}})",
                   std::nullopt},
        StoredCase{"ReturnEnabledAsNumber", R"({"commandTap":"Av","back":"Egen tast","returnEnabled":1})", std::nullopt},
        StoredCase{"CustomBackWithoutBackKey", R"({"commandTap":"Begge ⌘-tastene","back":"Egen tast","returnEnabled":true})",
                   customWithoutKey()},
        StoredCase{"NotJson", "{", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortcutOptionsStorage, MissingDataGivesTheDefaults) {
    MemoryDefaults defaults;
    EXPECT_EQ(Options::stored(defaults), Options{});
}

TEST(ShortcutOptionsStorage, StoringKeepsUnreadableBytesFirst) {
    // Valid JSON but not valid options: `back` is a number and the other required keys are absent.
    MemoryDefaults defaults({{QStringLiteral("shortcutOptions"), QByteArray("{\"back\":1}")}});
    // Storing has to look at the old bytes before overwriting them, since the unreadable ones are
    // copied to a second key.
    waiting().store(defaults);
    EXPECT_EQ(defaults.data(QStringLiteral("shortcutOptions.unreadable")), QByteArray("{\"back\":1}"));
    EXPECT_EQ(Options::stored(defaults), waiting());
    // A readable value is simply replaced.
    Options{}.store(defaults);
    // The backup still holds the first bytes, because the value replaced this time could be read.
    EXPECT_EQ(defaults.data(QStringLiteral("shortcutOptions.unreadable")), QByteArray("{\"back\":1}"));
    EXPECT_EQ(Options::stored(defaults), Options{});
}

TEST(ShortcutOptions, ExtraStepPerChoiceAndKeyboard) {
    struct Row {
        Options::Back back;
        std::int64_t key;
        bool command;
        bool iso;
        // -1 steps back, 1 steps forward, and none means the key is not an extra key under this
        // choice.
        std::optional<int> step;
    };
    // Codes 50 and 10 trade places with the keyboard type: above Tab is 50 without ISO and 10 with
    // it, and next to Z is the reverse. The pair works only with Command up, while the one-key
    // choices need it down.
    const Row rows[] = {
        {Options::Back::aboveTab, 50, true, false, -1},
        {Options::Back::aboveTab, 10, true, false, std::nullopt},
        {Options::Back::aboveTab, 10, true, true, -1},
        {Options::Back::aboveTab, 50, true, true, std::nullopt},
        {Options::Back::aboveTab, 50, false, false, std::nullopt},
        {Options::Back::nextToZ, 10, true, false, -1},
        {Options::Back::nextToZ, 50, true, true, -1},
        {Options::Back::nextToZ, 50, true, false, std::nullopt},
        {Options::Back::pair, 0, false, false, -1},
        {Options::Back::pair, 2, false, true, 1},
        {Options::Back::pair, 0, true, false, std::nullopt},
        {Options::Back::custom, 40, true, false, std::nullopt},  // no back key recorded
        {Options::Back::disabled, 50, true, false, std::nullopt},
    };
    for (const Row& r : rows) {
        Options o;
        o.back = r.back;
        // The rows have no names, so the failure message prints the choice, key and keyboard type.
        EXPECT_EQ(o.extraStep(r.key, r.command, r.iso), r.step)
            << rawValue(r.back).toStdString() << " key " << r.key << " iso " << r.iso;
    }
    Options custom;
    custom.back = Options::Back::custom;
    // With a recorded key the custom choice follows the one-key rule: -1 with Command, nothing
    // without it.
    custom.backKey = Options::Key{40, "K"};
    EXPECT_EQ(custom.extraStep(40, true, false), -1);
    EXPECT_EQ(custom.extraStep(40, false, false), std::nullopt);
}

TEST(ShortcutOptions, CommandTapAcceptsItsKeys) {
    using T = Options::CommandTap;
    EXPECT_TRUE(accepts(T::either, 54) && accepts(T::either, 55));
    EXPECT_TRUE(accepts(T::left, 55) && !accepts(T::left, 54));
    EXPECT_TRUE(accepts(T::right, 54) && !accepts(T::right, 55));
    EXPECT_FALSE(accepts(T::disabled, 54) || accepts(T::disabled, 55));
    // Even the choice that accepts both sides must refuse a key that is neither 54 nor 55.
    EXPECT_FALSE(accepts(T::either, 56));
}

TEST(ShortcutOptions, ConfirmationLabel) {
    Options o;
    EXPECT_EQ(o.confirmationLabel(), QStringLiteral("↩ / ⌘"));
    // The stored label "Space" is shown as "Mellomrom", and the custom key comes after Return and
    // Command.
    o.confirmKey = Options::Key{49, "Space"};
    EXPECT_EQ(o.confirmationLabel(), QStringLiteral("↩ / ⌘ / Mellomrom"));
    o.returnEnabled = false;
    o.commandTap = Options::CommandTap::disabled;
    EXPECT_EQ(o.confirmationLabel(), QStringLiteral("Mellomrom"));
    o.confirmKey.reset();
    // With Return, Command tap and custom key all gone, the label falls back to a text of its own
    // and is not left empty.
    EXPECT_EQ(o.confirmationLabel(), QStringLiteral("Klikk"));
}

TEST(ShortcutOptions, KeyDisplayLabelGoesThroughTheStringsTable) {
    // Kept so the table can be restored at the end. The checks in between are EXPECTs, which do
    // not return early, so the restoring line is reached even when one fails.
    auto previous = StringsTable::installed();
    StringsTable::install(StringsTable({{QStringLiteral("Mellomrom"), QStringLiteral("Space bar")},
                                        {QStringLiteral("Tast %lld"), QStringLiteral("Key %lld")}}));
    EXPECT_EQ((Options::Key{49, "Mellomrom"}).displayLabel(), QStringLiteral("Space bar"));
    EXPECT_EQ((Options::Key{93, "Tast 93"}).displayLabel(), QStringLiteral("Key 93"));
    // The number in the label must equal the key's own code for the translated pattern to apply.
    // 93 with "Tast 93" becomes "Key 93", but 93 with "Tast 94" stays as it is.
    EXPECT_EQ((Options::Key{93, "Tast 94"}).displayLabel(), QStringLiteral("Tast 94"));
    EXPECT_EQ((Options::Key{40, "K"}).displayLabel(), QStringLiteral("K"));
    StringsTable::install(previous ? *previous : StringsTable{});
}

}  // namespace
}  // namespace ovinta
