/*
 * Holds the launcher's query, active button, results and selection, and tells the panel when they
 * change. Input such as setQuery, activate or the first step ends in update, which rebuilds the
 * results through matches and resets the selection; choose then hands the selected result to the
 * AppLauncher. The panel counts as expanded while browsing, with a query or an active button, or
 * after a failed load, and its height follows from that and the number of results.
 */
#include "launcher/launcher_model.h"

#include "launcher/app_launcher.h"
#include "launcher/calculation.h"
#include "model/gallery_configuration.h"
#include "runtime/text_folding.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <unordered_set>

namespace ovinta {

LauncherModel::LauncherModel(AppLauncher& launcher, const GalleryConfiguration& gallery, QObject* parent)
    : QObject(parent), launcher_(launcher) {
    if (launcher.includeFavorites())
        for (const QUrl& url : gallery.launcherItems()) favorites_.push_back(LaunchItem::of(url));
    rules_ = launcher.actions();
    buttons_ = launcher.buttons(rules_);
}

void LauncherModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    browsing_ = false;
    // An active rule shows just that rule whatever the query says, so typing has to leave it.
    // Other scopes stay and filter by the new text.
    if (active_ && active_->ruleID()) active_.reset();
    update();
}

void LauncherModel::setRevealed(bool revealed) {
    if (revealed == revealed_) return;
    revealed_ = revealed;
    emit changed();
}

void LauncherModel::setInput(QObject* field, std::function<bool()> focus) {
    input_ = field;
    focusInput_ = std::move(focus);
}

bool LauncherModel::focusInput() { return input_ && focusInput_ && focusInput_(); }

bool LauncherModel::expanded() const {
    return browsing_ || active_ || !query_.isEmpty() || launcher_.loadFailed();
}

double LauncherModel::height() const {
    if (!expanded()) return collapsedHeight;
    if (results_.empty()) return emptyHeight;
    // The height grows with the results up to visibleRows; further results add nothing to it.
    return double(std::min<std::size_t>(results_.size(), visibleRows)) * rowHeight + chromeHeight;
}

void LauncherModel::resized() {
    if (resize) resize(height());
}

void LauncherModel::update() {
    index_ = 0;
    confirmation_.reset();
    // This comes before expanded() is asked, because a failure still set would count as expanded
    // and fill a panel that should collapse.
    if (launcher_.loadFailed()) launcher_.setLoadFailed(false);
    results_ = expanded() ? matches(query_.trimmed()) : std::vector<LauncherResult>{};
    emit changed();
    resized();
}

std::vector<LauncherResult> LauncherModel::matches(const QString& q) const {
    std::vector<LauncherResult> out;
    const LauncherScope* scope = active_ ? active_->scope() : nullptr;
    if (active_ && active_->ruleID()) {
        for (const AutomationRule& rule : rules_)
            if (rule.id == *active_->ruleID()) out.push_back(LauncherResult::rule(rule));
        return out;
    }
    // A query that calculates replaces all other results, but only without an active button or in
    // the math scope.
    if (!active_ || (scope && *scope == LauncherScope::math)) {
        if (auto value = Calculation::result(q)) return {LauncherResult::calculation(value->formatted())};
    }
    if (scope && *scope == LauncherScope::math) return out;
    if (scope && *scope == LauncherScope::gallery) {
        for (LaunchItem& item : LaunchItem::matches(favorites_, q)) out.push_back(LauncherResult::item(std::move(item)));
        return out;
    }

    QStringList words;
    for (const QString& word : whitespaceWords(q)) words.append(foldForSearch(word));
    std::vector<LauncherResult> ruleMatches;
    for (const AutomationRule& rule : rules_) {
        const QString title = foldForSearch(rule.title());
        // An empty query has no words, so every rule matches.
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return title.contains(w); }))
            ruleMatches.push_back(LauncherResult::rule(rule));
    }
    if (scope && *scope == LauncherScope::rules) return ruleMatches;

    const bool appsOnly = scope && *scope == LauncherScope::apps;
    std::vector<LaunchItem> candidates;
    for (const LaunchItem& item : favorites_)
        if (!appsOnly || QFileInfo(QDir::cleanPath(item.url.path())).suffix().toLower() == QStringLiteral("app")) candidates.push_back(item);
    // Favourites claim their paths first, so an application that is also a favourite appears once,
    // in the favourite's place.
    std::unordered_set<QString> taken;
    for (const LaunchItem& item : candidates) taken.insert(item.id());
    for (const LaunchItem& item : launcher_.applications())
        if (taken.insert(item.id()).second) candidates.push_back(item);

    std::vector<LauncherResult> apps;
    for (LaunchItem& item : LaunchItem::matches(candidates, q)) apps.push_back(LauncherResult::item(std::move(item)));
    if (appsOnly) return apps;

    if (!q.isEmpty()) {
        out = std::move(apps);
        out.insert(out.end(), std::make_move_iterator(ruleMatches.begin()), std::make_move_iterator(ruleMatches.end()));
        const QString folded = q.toCaseFolded();
        // Titles equal to the query move to the front, so a rule named exactly so overtakes
        // applications that match only in part. Both groups keep their order.
        std::stable_partition(out.begin(), out.end(),
                              [&](const LauncherResult& r) { return r.title().toCaseFolded() == folded; });
        return out;
    }
    // The unfiltered favourites, the rules, then the applications.
    const std::size_t head = std::min(favorites_.size(), apps.size());
    out.assign(std::make_move_iterator(apps.begin()), std::make_move_iterator(apps.begin() + long(head)));
    out.insert(out.end(), std::make_move_iterator(ruleMatches.begin()), std::make_move_iterator(ruleMatches.end()));
    out.insert(out.end(), std::make_move_iterator(apps.begin() + long(head)), std::make_move_iterator(apps.end()));
    return out;
}

void LauncherModel::step(int offset) {
    if (!expanded()) {
        browsing_ = true;
        update();
        // Down from the collapsed bar opens the list on its first row. Up carries on and wraps to
        // the last.
        if (offset > 0) return;
    }
    if (results_.empty()) return;
    confirmation_.reset();
    const int count = int(results_.size());
    // The remainder can be negative, hence the added count: from row 0 of 5, a step of -1 gives
    // -1, then 4.
    index_ = ((index_ + offset) % count + count) % count;
    emit changed();
}

void LauncherModel::choose(std::optional<int> row) {
    if (row) {
        index_ = *row;
        emit changed();
    }
    if (!expanded() || index_ < 0 || index_ >= int(results_.size())) return;
    const LauncherResult& selected = results_[std::size_t(index_)];
    // A rule needs two choices: the first stores it as the confirmation, the second runs it.
    // Stepping or updating in between clears the confirmation and starts over.
    if (const AutomationRule* rule = selected.asRule(); rule && confirmation_ != *rule) {
        confirmation_ = *rule;
        emit changed();
        return;
    }
    // On success the controller closes the panel, which may drop this model with its results.
    const LauncherResult chosen = selected;
    launcher_.choose(chosen);
}

void LauncherModel::activate(const LauncherButton& button) {
    if (!button.available) return;
    if (const QUrl* url = button.id.url()) {
        // On success the controller closes the panel, which may drop this model.
        AppLauncher& launcher = launcher_;
        launcher.choose(LauncherResult::item(LaunchItem::of(*url)));
        // Members are touched again only after a failure, when the panel is still open; the local
        // reference is used because the model may be gone.
        if (launcher.loadFailed()) {
            emit changed();
            resized();
        }
        return;
    }
    // Pressing the active button again turns it off.
    if (active_ == button.id) active_.reset();
    else active_ = button.id;
    browsing_ = false;
    update();
    if (active_ && active_->ruleID() && !results_.empty())
        if (const AutomationRule* rule = results_.front().asRule()) {
            // The button press counts as the first choice, so the next choose runs the rule. It
            // must follow update, which clears the confirmation.
            confirmation_ = *rule;
            emit changed();
        }
}

void LauncherModel::reset() {
    active_.reset();
    browsing_ = false;
    // setQuery returns early when the text is unchanged, so an empty query needs update called
    // directly.
    if (query_.isEmpty()) update();
    else setQuery(QString());
}

void LauncherModel::refresh() {
    // A pending confirmation is left alone, since update would discard it.
    if (!expanded() || confirmation_) return;
    if (index_ < 0 || index_ >= int(results_.size())) {
        update();
        return;
    }
    // The selection is remembered by id because update moves it to the first row and the same
    // result may land elsewhere.
    const QString selected = results_[std::size_t(index_)].id();
    update();
    const auto found = std::find_if(results_.begin(), results_.end(),
                                    [&](const LauncherResult& r) { return r.id() == selected; });
    // If the result is gone or is now first, the row 0 set by update already stands.
    if (found != results_.end() && found != results_.begin()) {
        index_ = int(found - results_.begin());
        emit changed();
    }
}

}  // namespace ovinta
