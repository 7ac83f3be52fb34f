/*
 * Checks the path of a text from its key to the screen: stored enumeration values and their raw
 * texts, the lookup in an installed strings table, the filling in of placeholders, and the parsing
 * of strings files into such a table. The installed table is shared state, so a test that installs
 * one affects later lookups until an empty table replaces it.
 */
#include "runtime/localization.h"
#include "runtime/strings_table.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

namespace ovinta {
namespace {

enum class Scheme { automatic, light, dark };

}  // namespace

// The unnamed namespace is closed around this specialisation because a template may be specialised
// only in a namespace that encloses it.
template <>
struct EnumText<Scheme> {
    static constexpr EnumCase<Scheme> cases[] = {
        {Scheme::automatic, u"Automatisk"},
        {Scheme::light, u"Lys"},
        {Scheme::dark, u"Mørk"},
    };
};

namespace {

class Localization : public ::testing::Test {
protected:
    // Puts an empty table back after each test, since a leftover translation would change the
    // texts the next test expects.
    void TearDown() override { StringsTable::install({}); }
};

TEST_F(Localization, RawTextsOfStoredEnumerations) {
    EXPECT_EQ(rawValue(Scheme::dark), QString::fromUtf8("Mørk"));
    EXPECT_EQ(fromRaw<Scheme>(QString::fromUtf8("Mørk")), Scheme::dark);
    EXPECT_EQ(fromRaw<Scheme>("Mørk"), Scheme::dark) << "UTF-8 literals compare as text";
    EXPECT_EQ(fromRaw<Scheme>(u"lys"), std::nullopt) << "raw texts are case-sensitive";
    EXPECT_EQ(fromRaw<Scheme>(u"Lys "), std::nullopt);
    EXPECT_EQ(allCases<Scheme>(), (std::vector{Scheme::automatic, Scheme::light, Scheme::dark}));
    // No case has the value 7, so the raw text is empty instead of the call failing.
    EXPECT_EQ(rawValue(Scheme(7)), QString());
}

TEST_F(Localization, WithoutATableEveryTextIsItsKey) {
    EXPECT_EQ(L("Klikk"), "Klikk");
    EXPECT_EQ(L("%lld vinduer", 3), "3 vinduer");
    EXPECT_EQ(L("Åpne %@", QStringLiteral("Finder")), QString::fromUtf8("Åpne Finder"));
    EXPECT_EQ(displayTitle(Scheme::dark), QString::fromUtf8("Mørk"));
}

TEST_F(Localization, LooksTextsUpInTheInstalledTable) {
    StringsTable::install(StringsTable({
        {"Klikk", "Click"},
        {"%lld vinduer", "%lld windows"},
        {QString::fromUtf8("Åpne %@"), "Open %@"},
        {"%lld av %lld", "%2$lld, item %1$lld"},
        {QString::fromUtf8("Mørk"), "Dark"},
    }));
    EXPECT_EQ(L("Klikk"), "Click");
    EXPECT_EQ(L("Ukjent tekst"), "Ukjent tekst");
    EXPECT_EQ(L("%lld vinduer", -12), "-12 windows");
    EXPECT_EQ(L("Åpne %@", QStringLiteral("Finder")), "Open Finder");
    // The arguments stay in call order, 2 then 9, and the translation picks them by position:
    // %2$lld takes 9 and %1$lld takes 2.
    EXPECT_EQ(L("%lld av %lld", {2, 9}), "9, item 2");
    EXPECT_EQ(displayTitle(Scheme::dark), "Dark");
    // Lys has no entry in the table, so the raw text itself is shown.
    EXPECT_EQ(displayTitle(Scheme::light), "Lys");

    StringsTable::install({});
    EXPECT_EQ(L("Klikk"), "Klikk") << "a new table replaces the old one";
}

TEST_F(Localization, FormatsPlaceholders) {
    struct Case {
        const char* format;
        // The list does not own its elements; their array lives as long as the cases array below,
        // so a Case must not be copied out of this test.
        std::initializer_list<FormatArgument> arguments;
        const char* expected;
    };
    // The double percent sign gives one sign and uses no argument. In the last four rows a
    // placeholder stays as written: its argument is absent or of the wrong kind, its letter is
    // unknown, or nothing follows the sign.
    const Case cases[] = {
        {"%lld%% ferdig", {42}, "42% ferdig"},
        {"%@ har %lld", {"Safari", 3}, "Safari har 3"},
        {"%2$@ før %1$@", {"a", "b"}, "b før a"},
        {"%d og %ld", {1, 2}, "1 og 2"},
        {"mangler %lld", {}, "mangler %lld"},
        {"tekst %lld", {"x"}, "tekst %lld"},
        {"ukjent %q", {1}, "ukjent %q"},
        {"slutt %", {1}, "slutt %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatLocalized(QString::fromUtf8(c.format), c.arguments),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(Localization, ParsesStringsFiles) {
    // The raw literal keeps its backslashes, so the parser resolves the escapes here, while the
    // compiler resolves those in the expected table.
    const char* fixture = R"(/* Switcher panel */
"Klikk" = "Click";
// A line comment
"Sitat \"her\"" = "Quote \"here\"";   /* after an entry */
"To\nlinjer" = "Two\nlines\t\\";
"Bare nøkkel";
"%lld vinduer" = "%lld windows";
unquoted_key = token.value;
"Escapes" = "\U00e5\101";
"Tom" = "";
)";
    QString error;
    auto table = StringsTable::parse(QString::fromUtf8(fixture), &error);
    ASSERT_TRUE(table) << error.toStdString();
    // A key without a value maps to itself. In the Escapes entry, 00e5 is hexadecimal for å and
    // 101 is octal for 65, the letter A.
    const QHash<QString, QString> expected{
        {"Klikk", "Click"},
        {"Sitat \"her\"", "Quote \"here\""},
        {"To\nlinjer", "Two\nlines\t\\"},
        {QString::fromUtf8("Bare nøkkel"), QString::fromUtf8("Bare nøkkel")},
        {"%lld vinduer", "%lld windows"},
        {"unquoted_key", "token.value"},
        {"Escapes", QString::fromUtf8("åA")},
        {"Tom", ""},
    };
    EXPECT_EQ(table->entries(), expected);

    // Apple's tools write these files in UTF-16 with a byte-order mark.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(StringsTable::fromData(utf16(QString::fromUtf8(fixture))), table);
    // Without a byte-order mark the same bytes are read as UTF-8 and must give an equal table.
    EXPECT_EQ(StringsTable::fromData(QByteArray(fixture)), table);
}

TEST_F(Localization, RefusesMalformedStringsFiles) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"Klikk\" = \"Click\"", "line 1"},
        {"\"a\" = \"b\";\n\"Klikk\" = \"Click", "line 2"},
        {"\"a\" = \"b\";\n\n/* open comment", "line 3"},
        {"\"a\" = ;", "line 1"},
        {"= \"b\";", "line 1"},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_EQ(StringsTable::parse(QString::fromUtf8(text), &error), std::nullopt);
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(line))) << error.toStdString();
    }
    // The byte FF cannot occur in UTF-8, so the data is refused instead of being read with a
    // replacement character.
    EXPECT_EQ(StringsTable::fromData(QByteArray("\"a\" = \"\xff\";")), std::nullopt);
}

}  // namespace
}  // namespace ovinta
