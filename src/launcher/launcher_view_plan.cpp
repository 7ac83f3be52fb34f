/*
 * Turns the model, the hovered quick choice and the launcher's state into plain values for the
 * view to draw. The whole plan is built in order of need: the scope and the hint come first
 * because the prompt uses both, and the footer follows once the selected index has been checked.
 * Rows are made separately, one result at a time. Nothing is kept between calls, so the caller
 * holds the hovered choice and passes it back in.
 */
#include "launcher/launcher_view_plan.h"

#include "launcher/app_launcher.h"
#include "launcher/launcher_model.h"
#include "runtime/localization.h"

#include <QFileInfo>

namespace ovinta {

// A pinned file or rule in force gives no scope, just like no choice at all, so symbol and prompt
// fall back to the general search.
std::optional<LauncherScope> LauncherViewPlan::scopeOf(const std::optional<LauncherShortcut>& active) {
    if (!active) return std::nullopt;
    if (const LauncherScope* scope = active->scope()) return *scope;
    return std::nullopt;
}

QString LauncherViewPlan::symbolOf(std::optional<LauncherScope> scope) {
    if (!scope) return QStringLiteral("magnifyingglass");
    // Qualified on purpose: the plain name would find this member first, convert the scope back to
    // an optional and recurse without end.
    return ovinta::symbolOf(*scope);
}

std::optional<int> LauncherViewPlan::hintOf(const std::vector<LauncherButton>& buttons, const QString& query,
                                            const std::optional<LauncherShortcut>& active,
                                            const std::optional<LauncherShortcut>& hovered) {
    // The hint gives way as soon as text is typed, and hovering the choice already in force would
    // announce nothing new.
    if (!query.isEmpty() || !hovered || hovered == active) return std::nullopt;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == *hovered) return int(i);
    return std::nullopt;
}

QString LauncherViewPlan::promptOf(const std::vector<LauncherButton>& buttons, std::optional<int> hint,
                                   std::optional<LauncherScope> scope) {
    // The hint outranks the scope, so hovering another button shows its title even while a filter
    // is on. The index must come from hintOf() over the same buttons.
    if (hint) return buttons[size_t(*hint)].title;
    if (scope == LauncherScope::math) return L("Skriv et regnestykke");
    if (!scope) return L("Søk i Ovinta");
    return displayTitle(*scope);
}

QString LauncherViewPlan::emptyMessageOf(std::optional<LauncherScope> scope, const QString& query) {
    // Order matters: the calculator shows its example even with text typed, while the gallery and
    // rules messages appear only for an empty query.
    if (scope == LauncherScope::math) return L("Prøv (24 + 6) × 3");
    if (!query.isEmpty()) return L("Ingen treff");
    if (scope == LauncherScope::gallery) return L("Legg til snarveier i Galleriet");
    if (scope == LauncherScope::rules) return L("Ingen aktive regler kan kjøres her");
    return L("Ingen treff");
}

std::optional<LauncherShortcut> LauncherViewPlan::hoveredAfter(const std::optional<LauncherShortcut>& hovered,
                                                               const LauncherShortcut& choice, bool entered) {
    if (entered) return choice;
    // Leaving clears the hover only for the button still recorded. When the pointer goes from A to
    // B and B's entry arrives before A's exit, that exit must not clear B.
    return hovered == choice ? std::nullopt : hovered;
}

bool LauncherViewPlan::progressShown(std::optional<LauncherScope> scope, bool scanning) {
    // The gallery, rules and calculator filters show no progress during a scan; only the general
    // search and the applications filter do.
    return scanning && (!scope || scope == LauncherScope::apps);
}

QString LauncherViewPlan::placeOf(const LaunchItem& item) {
    const QFileInfo file(item.url.toLocalFile());
    // The suffix is compared in lower case, so Tool.APP counts as an application. Anything else
    // shows its parent folder: /Shared/Notes/plan.txt gives Notes, and an item directly under the
    // root gives an empty text.
    if (file.suffix().toLower() == QLatin1String("app")) return QStringLiteral("App");
    return QFileInfo(file.path()).fileName();
}

LauncherViewPlan::Row LauncherViewPlan::rowOf(const LauncherResult& result, bool selected,
                                              const std::optional<AutomationRule>& confirmation) {
    Row row;
    row.id = result.id();
    row.selected = selected;
    if (const LaunchItem* item = result.asItem()) {
        row.kind = Row::Kind::item;
        row.file = item->url;
        row.title = item->name;
        row.trailing = placeOf(*item);
    } else if (const QString* answer = result.asCalculation()) {
        row.kind = Row::Kind::calculation;
        row.symbol = QStringLiteral("equal.circle.fill");
        row.title = *answer;
        row.trailing = L("Kopier svar");
    } else if (const AutomationRule* rule = result.asRule()) {
        row.kind = Row::Kind::rule;
        row.symbol = QStringLiteral("bolt.circle.fill");
        row.title = rule->title();
        // Compared by identifier, so among several rules only the one awaiting its second choice
        // spells out its steps and offers to run.
        const bool confirming = confirmation && confirmation->id == rule->id;
        if (confirming) {
            QStringList steps;
            for (const ActionStep& step : rule->steps) steps << step.summary();
            row.detail = steps.join(QStringLiteral(" → "));
        }
        row.trailing = confirming ? L("Kjør nå") : L("Automatisering");
    }
    return row;
}

LauncherViewPlan::Footer LauncherViewPlan::footerOf(const LauncherResult* selected, bool confirming, bool loadFailed) {
    Footer footer;
    // A failure replaces the whole footer, leaving no action whatever is selected.
    if (loadFailed) {
        footer.failed = true;
        footer.text = L("Kunne ikke åpne eller kopiere treffet.");
        return footer;
    }
    footer.text = L("↑↓  Bla");
    if (!selected) return footer;
    if (selected->asItem()) footer.action = L("↩  Åpne");
    else if (selected->asCalculation()) footer.action = L("↩  Kopier svar");
    else if (confirming) {
        footer.action = L("↩  Kjør nå");
        footer.boldAction = true;
    } else {
        footer.action = L("↩  Se handlinger");
    }
    return footer;
}

LauncherViewPlan LauncherViewPlan::of(const LauncherModel& model, const AppLauncher& launcher,
                                      const std::optional<LauncherShortcut>& hovered) {
    LauncherViewPlan plan;
    plan.scope = scopeOf(model.active());
    plan.scopeSymbol = symbolOf(plan.scope);
    plan.hint = hintOf(model.buttons(), model.query(), model.active(), hovered);
    plan.prompt = promptOf(model.buttons(), plan.hint, plan.scope);
    // Badges count from 1, so the button at index 0 shows ⌘1.
    if (plan.hint) plan.badge = QStringLiteral("⌘") + QString::number(*plan.hint + 1);
    plan.expanded = model.expanded();
    const auto& results = model.results();
    // Progress and the empty state exclude each other: while a relevant scan runs, a lack of
    // results is not yet reported as final, though the message is already filled in.
    if (results.empty()) {
        plan.progress = progressShown(plan.scope, launcher.scanning());
        plan.empty = !plan.progress;
        plan.emptyMessage = emptyMessageOf(plan.scope, model.query());
    }
    const int index = model.index();
    // With no results, index 0 fails the upper bound, so the selection stays unset and the footer
    // gets a null result.
    const bool valid = index >= 0 && index < int(results.size());
    if (valid) plan.selection = index;
    plan.footer = footerOf(valid ? &results[size_t(index)] : nullptr, model.confirmation().has_value(), launcher.loadFailed());
    return plan;
}

}  // namespace ovinta
