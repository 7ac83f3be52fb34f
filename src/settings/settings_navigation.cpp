/*
 * Tracks the current page, the search text and the find requests, and signals each change. Pages
 * other than About are also stored, so a later start can reopen them.
 */
#include "settings/settings_navigation.h"

#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/settings_catalog.h"

namespace ovinta {

namespace {
const QString lastPageKey = QStringLiteral("settings.lastPage");
}

SettingsNavigation::SettingsNavigation(UserDefaults& defaults, bool trusted, TitleSink showTitle, QObject* parent)
    : QObject(parent), defaults_(defaults), showTitle_(std::move(showTitle)) {
    // Assigned directly: nothing is stored and no title is sent during construction.
    page_ = trusted ? previousSettings() : SettingsPage::behavior;
}

void SettingsNavigation::setPage(SettingsPage page) {
    // State is updated before the signals, because listeners read the page and visit count back.
    page_ = page;
    if (page == SettingsPage::about)
        ++aboutVisit_;
    else
        defaults_.set(lastPageKey, rawValue(page));
    if (showTitle_) showTitle_(QStringLiteral("Ovinta – ") + displayTitle(page));
    emit pageChanged();
    emit changed();
}

SettingsPage SettingsNavigation::previousSettings() const {
    // A missing or unrecognised stored title falls through to the layout page.
    if (auto stored = defaults_.text(lastPageKey))
        if (auto page = fromRaw<SettingsPage>(*stored)) return *page;
    return SettingsPage::layout;
}

void SettingsNavigation::setSearch(const QString& search) {
    search_ = search;
    emit searchChanged();
    emit changed();
}

void SettingsNavigation::requestFind() {
    ++findRequest_;
    emit findRequestChanged();
    emit changed();
}

}  // namespace ovinta
