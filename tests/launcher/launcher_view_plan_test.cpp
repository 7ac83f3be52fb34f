// What the launcher's view shows: the placeholder and the hovered choice's badge, the empty
// states, the rows' texts by kind and the footer by the selected result and the confirmation.
#include "launcher/launcher_view_plan.h"
#include "runtime/localization.h"

#include <gtest/gtest.h>

#include <ostream>

// Declared in the global namespace, where QString lives, because GoogleTest looks this function up
// through the type of the argument. With it a failed comparison prints the text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

using Scope = std::optional<LauncherScope>;

// The order is part of the tests below: a hint is an index into this list, so rules, added third,
// is expected as 2.
std::vector<LauncherButton> bar() {
    std::vector<LauncherButton> out;
    for (LauncherScope s : {LauncherScope::apps, LauncherScope::gallery, LauncherScope::rules, LauncherScope::math})
        out.push_back({LauncherShortcut::filter(s), displayTitle(s), symbolOf(s), {}, true});
    return out;
}

// Runs the two steps in sequence for each case: hintOf turns the hovered choice into a button
// index, and promptOf picks the text from that index or, without one, from the active scope.
// Hovering rules while math is active therefore gives 2 and the title of rules, not the math
// prompt.
TEST(LauncherViewPlanTest, PromptAndHintFromTheHoveredChoice) {
    const auto buttons = bar();
    const auto math = LauncherShortcut::filter(LauncherScope::math);
    const auto rules = LauncherShortcut::filter(LauncherScope::rules);
    // A file shortcut that is not among the buttons. It serves twice: hovered it must give no
    // hint, and active it must give no scope, so both cases fall back to the general prompt.
    const auto pinned = LauncherShortcut::file(QUrl::fromLocalFile(QStringLiteral("/x")));
    // An empty hint means that no badge is expected. Typed text suppresses it, and so does
    // hovering the choice that is already active.
    struct Case {
        const char* name;
        QString query;
        std::optional<LauncherShortcut> active, hovered;
        std::optional<int> hint;
        QString prompt;
    } cases[] = {
        {"nothing", {}, {}, {}, {}, QStringLiteral("Søk i Ovinta")},
        {"hovering the third", {}, {}, rules, 2, QStringLiteral("Automatiseringer")},
        {"hovering under another filter", {}, math, rules, 2, QStringLiteral("Automatiseringer")},
        {"hovering the active one", {}, rules, rules, {}, QStringLiteral("Automatiseringer")},
        {"hovering with text typed", QStringLiteral("sa"), {}, rules, {}, QStringLiteral("Søk i Ovinta")},
        {"hovering one not on the bar", {}, {}, pinned, {}, QStringLiteral("Søk i Ovinta")},
        {"the math filter", {}, math, {}, {}, QStringLiteral("Skriv et regnestykke")},
        {"the apps filter", {}, LauncherShortcut::filter(LauncherScope::apps), {}, {}, QStringLiteral("Apper")},
        {"a file is no scope", {}, pinned, {}, {}, QStringLiteral("Søk i Ovinta")},
    };
    // The computed hint, not the expected one, goes into promptOf, so a wrong hint can fail both
    // expectations of a case.
    for (const Case& c : cases) {
        const auto hint = LauncherViewPlan::hintOf(buttons, c.query, c.active, c.hovered);
        EXPECT_EQ(hint, c.hint) << c.name;
        EXPECT_EQ(LauncherViewPlan::promptOf(buttons, hint, LauncherViewPlan::scopeOf(c.active)), c.prompt) << c.name;
    }
}

// With a scope but no query the message tells how to get results, while a query without hits gives
// the plain "Ingen treff". Math differs: "hei" is no sum, so the example stays. Apps has no hint
// of its own and shows the plain message even when the query is empty.
TEST(LauncherViewPlanTest, EmptyMessagesSymbolsAndProgress) {
    struct Case {
        Scope scope;
        const char* query;
        const char* message;
        const char* symbol;
        bool progressWhileScanning;
    } cases[] = {
        {LauncherScope::math, "", "Prøv (24 + 6) × 3", "plus.forwardslash.minus", false},
        {LauncherScope::math, "hei", "Prøv (24 + 6) × 3", "plus.forwardslash.minus", false},
        {std::nullopt, "hei", "Ingen treff", "magnifyingglass", true},
        {LauncherScope::gallery, "", "Legg til snarveier i Galleriet", "rectangle.3.group", false},
        {LauncherScope::gallery, "x", "Ingen treff", "rectangle.3.group", false},
        {LauncherScope::rules, "", "Ingen aktive regler kan kjøres her", "bolt", false},
        {LauncherScope::rules, "x", "Ingen treff", "bolt", false},
        {LauncherScope::apps, "", "Ingen treff", "square.grid.2x2", true},
    };
    // Progress needs both a running scan and a scope that waits for it. In this table only apps
    // and the unfiltered search do, and with the scan off no case shows it.
    for (const Case& c : cases) {
        // The table holds narrow literals with letters such as "ø" and "×", so they are decoded
        // explicitly as UTF-8.
        EXPECT_EQ(LauncherViewPlan::emptyMessageOf(c.scope, QString::fromUtf8(c.query)), QString::fromUtf8(c.message));
        EXPECT_EQ(LauncherViewPlan::symbolOf(c.scope), QString::fromUtf8(c.symbol));
        EXPECT_EQ(LauncherViewPlan::progressShown(c.scope, true), c.progressWhileScanning) << c.message;
        EXPECT_FALSE(LauncherViewPlan::progressShown(c.scope, false));
    }
}

// When the pointer moves between neighbours, the enter of the new choice can arrive before the
// leave of the old one. A leave may therefore clear the hover only if it names the choice that is
// still hovered.
TEST(LauncherViewPlanTest, ALateLeaveKeepsTheNextChoice) {
    const auto a = LauncherShortcut::filter(LauncherScope::apps), b = LauncherShortcut::filter(LauncherScope::math);
    std::optional<LauncherShortcut> hovered;
    hovered = LauncherViewPlan::hoveredAfter(hovered, a, true);
    hovered = LauncherViewPlan::hoveredAfter(hovered, b, true);
    // The late leave: b is hovered by now, so leaving a changes nothing. The leave of b below does
    // match and empties the value.
    hovered = LauncherViewPlan::hoveredAfter(hovered, a, false);
    EXPECT_EQ(hovered, b);
    hovered = LauncherViewPlan::hoveredAfter(hovered, b, false);
    EXPECT_EQ(hovered, std::nullopt);
}

// Each result kind fills the same row fields in its own way. For items the trailing text is "App"
// for an application and the folder's name for a document, so /Users/a/Dokumenter/Plan.pdf gives
// "Dokumenter". The ".app" ending is dropped from the title in lower case only, while ".APP" still
// counts as an application.
TEST(LauncherViewPlanTest, RowsByKind) {
    auto item = [](const char* path) {
        return LauncherResult::item(LaunchItem::of(QUrl::fromLocalFile(QString::fromUtf8(path))));
    };
    // Two steps of different kinds, so that the detail of a rule awaiting confirmation has
    // something to join.
    AutomationRule rule;
    rule.name = QStringLiteral("Rydd");
    rule.steps = {ActionStep{}, ActionStep{}};
    rule.steps[0].target = QUrl::fromLocalFile(QStringLiteral("/Users/a/Nedlastinger"));
    rule.steps[1].kind = ActionStep::Kind::shortcut;
    rule.steps[1].shortcutName = QStringLiteral("Lag GIF");
    // Built from the steps' own summaries, so this test fixes the order and the arrow between them
    // but not the wording of a summary.
    const QString chain = rule.steps[0].summary() + QStringLiteral(" → ") + rule.steps[1].summary();
    // Same name and steps, another id. The last case uses it to show that a confirmation belongs
    // to one rule by identity: equal contents must not turn this row into "Kjør nå".
    AutomationRule other = rule;
    other.id = QUuid::createUuid();
    using Kind = LauncherViewPlan::Row::Kind;
    // An empty detail is expected everywhere except for the rule whose own confirmation is
    // pending.
    struct Case {
        const char* name;
        LauncherResult result;
        std::optional<AutomationRule> confirmation;
        Kind kind;
        QString title, detail, trailing, symbol;
    } cases[] = {
        {"an application in capitals", item("/Applications/Safari.APP"), {}, Kind::item, "Safari.APP", {}, "App", {}},
        {"an application", item("/Applications/Safari.app"), {}, Kind::item, "Safari", {}, "App", {}},
        {"a document", item("/Users/a/Dokumenter/Plan.pdf"), {}, Kind::item, "Plan.pdf", {}, "Dokumenter", {}},
        {"an answer", LauncherResult::calculation(QStringLiteral("90")), {}, Kind::calculation, "90", {},
         "Kopier svar", "equal.circle.fill"},
        {"a rule", LauncherResult::rule(rule), {}, Kind::rule, "Rydd", {}, "Automatisering", "bolt.circle.fill"},
        {"a rule awaiting its second choice", LauncherResult::rule(rule), rule, Kind::rule, "Rydd", chain, "Kjør nå",
         "bolt.circle.fill"},
        {"another rule awaiting", LauncherResult::rule(rule), other, Kind::rule, "Rydd", {}, "Automatisering",
         "bolt.circle.fill"},
    };
    for (const Case& c : cases) {
        const auto row = LauncherViewPlan::rowOf(c.result, true, c.confirmation);
        EXPECT_EQ(row.kind, c.kind) << c.name;
        EXPECT_EQ(row.title, c.title) << c.name;
        EXPECT_EQ(row.detail, c.detail) << c.name;
        EXPECT_EQ(row.trailing, c.trailing) << c.name;
        EXPECT_EQ(row.symbol, c.symbol) << c.name;
        // The row carries the id of its result unchanged, which ties what is shown back to what is
        // chosen.
        EXPECT_EQ(row.id, c.result.id()) << c.name;
        EXPECT_TRUE(row.selected);
    }
}

// The action text follows the kind of the selected result, and confirming changes it for a rule
// from "Se handlinger" to a bold "Kjør nå". A failure outranks the selection: its message replaces
// the key hints and the action is empty although an item is selected.
TEST(LauncherViewPlanTest, FooterBySelectionConfirmationAndFailure) {
    const auto item = LauncherResult::item(LaunchItem::of(QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app"))));
    const auto answer = LauncherResult::calculation(QStringLiteral("4"));
    const auto rule = LauncherResult::rule(AutomationRule{});
    // Null stands for no selection, which leaves the action empty. The other pointers refer to the
    // locals above, which must outlive the table.
    struct Case {
        const LauncherResult* selected;
        bool confirming, failed;
        QString text, action;
        bool bold;
    } cases[] = {
        {nullptr, false, false, "↑↓  Bla", {}, false},
        {&item, false, false, "↑↓  Bla", "↩  Åpne", false},
        {&answer, false, false, "↑↓  Bla", "↩  Kopier svar", false},
        {&rule, false, false, "↑↓  Bla", "↩  Se handlinger", false},
        {&rule, true, false, "↑↓  Bla", "↩  Kjør nå", true},
        {&item, false, true, "Kunne ikke åpne eller kopiere treffet.", {}, false},
    };
    for (const Case& c : cases) {
        const auto footer = LauncherViewPlan::footerOf(c.selected, c.confirming, c.failed);
        EXPECT_EQ(footer.text, c.text);
        EXPECT_EQ(footer.action, c.action) << c.text.toStdString();
        EXPECT_EQ(footer.boldAction, c.bold);
        EXPECT_EQ(footer.failed, c.failed);
    }
}

}  // namespace
}  // namespace ovinta::test
