/*
 * Covers how a typed query picks and orders launch items, and what identifies an item or a result
 * in the list. A Query is made from the text, score() rates one item against it, and matches()
 * drops the misses and sorts the rest by score. Ids come from cleaned paths, rule ids or a fixed
 * word, apart from the titles shown. The last test checks the name order that FinderOrder gives to
 * a sort.
 */
#include "launcher/launch_item.h"
#include "launcher/finder_order.h"
#include "launcher/launcher_result.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#include <algorithm>

namespace ovinta {
namespace {

// Name first and path second, the reverse of the order in LaunchItem.
LaunchItem app(const QString& name, const QString& path) { return {QUrl::fromLocalFile(path), name}; }

// Lower is better: 0 is the whole name, 1 its beginning, 2 the initials, 3 words found elsewhere,
// and -1 no match.
int scoreOf(const LaunchItem& item, const QString& query) {
    return LaunchItem::score(item, LaunchItem::Query(query));
}

TEST(LaunchItemMatch, ScoresEachStrength) {
    const LaunchItem studio = app(QStringLiteral("Music Studio Pro"), QStringLiteral("/Applications/Music Studio Pro.app"));
    const LaunchItem music = app(QStringLiteral("Musikk"), QStringLiteral("/System/Applications/Music.app"));
    const LaunchItem open = app(QStringLiteral("Åpne filer"), QStringLiteral("/Applications/Open.app"));
    // "pro music" still scores 3, since words may come in another order and blanks between them do
    // not count. "apne filer" spells the whole of "Åpne filer" but gets 1, not 0, because equality
    // respects the ring over the A.
    struct Case {
        const LaunchItem* item;
        const char* query;
        int score;
    } cases[] = {
        {&studio, "msp", 2},
        {&studio, "music", 1},
        {&studio, "pro", 3},
        {&studio, "MUSIC studio PRO", 0},
        {&studio, "music studio pro", 0},
        {&studio, "pro music", 3},
        {&studio, "pro  \t music", 3},
        {&studio, "jazz", -1},
        // A word only in the file name.
        {&music, "music", 3},
        {&music, "musikk", 0},
        // Diacritics: ignored by the prefix search, counted by equality and initials.
        {&open, "apne", 1},
        {&open, "apne filer", 1},
        {&open, "filer apne", 3},
        {&open, "åpne filer", 0},
        {&open, "ÅF", 2},
        {&open, "af", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoreOf(*c.item, QString::fromUtf8(c.query)), c.score) << c.query << " / " << c.item->name.toStdString();
}

TEST(LaunchItemMatch, OrdersByScoreKeepingGivenOrder) {
    const std::vector<LaunchItem> items = {
        app(QStringLiteral("Pro Tools"), QStringLiteral("/Applications/Pro Tools.app")),
        app(QStringLiteral("Music Studio Pro"), QStringLiteral("/Applications/MSP.app")),
        app(QStringLiteral("Audio Pro"), QStringLiteral("/Applications/Audio Pro.app")),
        app(QStringLiteral("Pro"), QStringLiteral("/Applications/Pro.app")),
        app(QStringLiteral("Kalender"), QStringLiteral("/Applications/Calendar.app")),
    };
    // "Pro" is the whole name (0) and "Pro Tools" begins with it (1). The other two score 3 and
    // keep the order they were given in; "Kalender" has no match and is dropped.
    const auto found = LaunchItem::matches(items, QStringLiteral("pro"));
    std::vector<QString> names;
    for (const auto& i : found) names.push_back(i.name);
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Pro"), QStringLiteral("Pro Tools"), QStringLiteral("Music Studio Pro"),
                                           QStringLiteral("Audio Pro")}));
    // An empty query filters nothing and reorders nothing.
    EXPECT_EQ(LaunchItem::matches(items, QString()), items);
}

TEST(LaunchItemIdentity, StandardizedPath) {
    const LaunchItem item = app(QStringLiteral("Safari"), QStringLiteral("/Applications/./Tools/../Safari.app"));
    EXPECT_EQ(item.id(), QStringLiteral("/Applications/Safari.app"));
    // Equality also sees the URL as it was given, so two spellings of one path share an id but are
    // not equal. Compare ids to find the same application.
    EXPECT_NE(item, app(QStringLiteral("Safari"), QStringLiteral("/Applications/Safari.app")));
}

TEST(LauncherResultTest, IdentityAndTitle) {
    AutomationRule rule;
    rule.id = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
    rule.name = QStringLiteral(" Lag GIF ");
    const LauncherResult item = LauncherResult::item(app(QStringLiteral("Safari"), QStringLiteral("/Applications/../Applications/Safari.app")));
    EXPECT_EQ(item.id(), QStringLiteral("/Applications/Safari.app"));
    EXPECT_EQ(item.title(), QStringLiteral("Safari"));
    // The id is the same word whatever the answer, so a calculation keeps its identity while its
    // value changes.
    EXPECT_EQ(LauncherResult::calculation(QStringLiteral("90")).id(), QStringLiteral("calculation"));
    EXPECT_EQ(LauncherResult::calculation(QStringLiteral("90")).title(), QStringLiteral("90"));
    // Upper case without braces, unlike the text QUuid writes by default. Blanks around the rule's
    // name are trimmed in the title below.
    EXPECT_EQ(LauncherResult::rule(rule).id(), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(LauncherResult::rule(rule).title(), QStringLiteral("Lag GIF"));
}

TEST(FinderOrderTest, NumbersByValueAndCaseIgnored) {
    std::vector<QString> names = {QStringLiteral("App 10"), QStringLiteral("app 2"), QStringLiteral("Zebra"), QStringLiteral("App 1")};
    // The comparison must be a strict weak ordering, as std::stable_sort requires. 2 sorts before
    // 10 by value, and "app 2" falls between two names with a capital A.
    std::stable_sort(names.begin(), names.end(), FinderOrder(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)));
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("App 1"), QStringLiteral("app 2"), QStringLiteral("App 10"), QStringLiteral("Zebra")}));
}

}  // namespace
}  // namespace ovinta
