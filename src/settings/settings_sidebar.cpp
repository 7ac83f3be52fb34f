/*
 * Derives the sidebar's list from the navigation each time it is asked: the search text and the
 * page are read there and not copied here. Choosing a row writes to the navigation, whose signals
 * come back through searchChanged() and pageChanged(); these announce new rows first and then a
 * place to scroll to. Its own state is the focus, the sidebar's visibility and whether the last
 * text seen was a search.
 */
#include "settings/settings_sidebar.h"

#include "runtime/localization.h"
#include "settings/settings_catalog.h"
#include "settings/settings_navigation.h"

namespace ovinta {

using Page = SettingsPage;

const std::vector<SettingsSidebar::Section>& SettingsSidebar::sections() {
    static const std::vector<Section> list = {
        {QStringLiteral("Ovinta"), {Page::behavior, Page::keys, Page::rules, Page::gallery, Page::launcher, Page::music}},
        {QStringLiteral("Tilpasning"), {Page::layout, Page::themes, Page::theme, Page::edge, Page::labels, Page::lid}},
        {QString(), {Page::updates, Page::about}},
    };
    return list;
}

// wasSearching_ is seeded through searching(), which reads navigation_, so navigation_ must stay
// declared before it. A search already present at construction then counts as cleared once it
// goes.
SettingsSidebar::SettingsSidebar(SettingsNavigation& navigation, QObject* parent)
    : QObject(parent), navigation_(navigation), wasSearching_(searching()) {
    connect(&navigation_, &SettingsNavigation::searchChanged, this, &SettingsSidebar::searchChanged);
    connect(&navigation_, &SettingsNavigation::pageChanged, this, &SettingsSidebar::pageChanged);
    connect(&navigation_, &SettingsNavigation::findRequestChanged, this, &SettingsSidebar::findRequested);
}

bool SettingsSidebar::searching() const {
    return !navigation_.search().isEmpty();
}

std::vector<SettingsPage> SettingsSidebar::results() const {
    std::vector<SettingsPage> out;
    for (Page page : allCases<Page>())
        if (matches(page, navigation_.search())) out.push_back(page);
    return out;
}

std::vector<SettingsSidebar::Row> SettingsSidebar::rows() const {
    std::vector<Row> out;
    auto add = [&out](const QString& title, const std::vector<Page>& pages) {
        const std::size_t first = out.size();
        if (!title.isEmpty()) out.push_back(Row{true, L(title), QString(), std::nullopt});
        for (Page page : pages) out.push_back(Row{false, displayTitle(page), symbol(page), page});
        // No gap above the very first row, and no index past the end when a section adds nothing.
        // With a header and six pages in "Ovinta" (rows 0 to 6), row 7, the "Tilpasning" header,
        // gets the mark.
        if (first > 0 && first < out.size()) out[first].sectionStart = true;
    };
    if (searching()) {
        add(QString::fromUtf8(resultsTitle), results());
    } else {
        for (const auto& section : sections()) add(section.title, section.pages);
    }
    return out;
}

bool SettingsSidebar::showsEmptyState() const {
    return searching() && results().empty();
}

SettingsPage SettingsSidebar::selection() const {
    return navigation_.page();
}

void SettingsSidebar::select(SettingsPage page) {
    setSearchFocused(false);
    // Cleared before the page is set, so that scrollTarget() is no longer held back by the search
    // when the page changes.
    navigation_.setSearch(QString());
    navigation_.setPage(page);
}

bool SettingsSidebar::submit() {
    if (!searching()) return false;
    const auto found = results();
    if (found.empty()) return false;
    select(found.front());
    return true;
}

void SettingsSidebar::setSearch(const QString& text) {
    if (text != navigation_.search()) navigation_.setSearch(text);
}

void SettingsSidebar::setSearchFocused(bool focused) {
    if (focused == searchFocused_) return;
    searchFocused_ = focused;
    emit searchFocusedChanged();
}

void SettingsSidebar::setSidebarShown(bool shown) {
    if (shown == sidebarShown_) return;
    sidebarShown_ = shown;
    emit sidebarShownChanged();
}

std::optional<SettingsSidebar::ScrollTarget> SettingsSidebar::scrollTarget() const {
    // The results need not contain the current page, so there may be no row to scroll to.
    if (searching()) return std::nullopt;
    const Page page = navigation_.page();
    return ScrollTarget{page, page == Page::behavior};
}

void SettingsSidebar::searchChanged() {
    const bool now = searching();
    // True only on the step from some text to none: "ab" to "a" is still a search, "a" to ""
    // clears it.
    const bool cleared = wasSearching_ && !now;
    wasSearching_ = now;
    emit rowsChanged();
    if (cleared)
        if (auto target = scrollTarget()) emit scrollRequested(*target);
}

void SettingsSidebar::pageChanged() {
    // Rows do not carry the selection and it has no signal of its own, so this also announces a
    // new selection().
    emit rowsChanged();
    if (auto target = scrollTarget()) emit scrollRequested(*target);
}

void SettingsSidebar::findRequested() {
    setSidebarShown(true);
    setSearchFocused(true);
}

}  // namespace ovinta
