/*
 * Two paths lead to aboutShown(): present() when the About page is already current, and the
 * navigation's page signal once the window has been presented.
 */
#include "settings/basic_settings_window.h"

#include "platform/user_defaults.h"
#include "settings/settings_navigation.h"

namespace ovinta {

BasicSettingsWindow::BasicSettingsWindow(const SettingsContext& context) : context_(context) {
    connect(&context_.navigation, &SettingsNavigation::pageChanged, this, &BasicSettingsWindow::pageChanged);
}

void BasicSettingsWindow::present() {
    if (context_.activateApplication) context_.activateApplication();
    SettingsWindow::present();
    if (context_.navigation.page() == SettingsPage::about) aboutShown(context_.defaults, context_.reporting);
}

void BasicSettingsWindow::pageChanged() {
    // Moving to the About page before the first presentation does not count; present() records it
    // then, if that page is still current.
    if (presentCount() > 0 && context_.navigation.page() == SettingsPage::about)
        aboutShown(context_.defaults, context_.reporting);
}

void BasicSettingsWindow::aboutShown(UserDefaults& defaults, bool reporting) {
    if (!reporting) defaults.set(QStringLiteral("brand.ovinta.introduction.v1"), true);
}

}  // namespace ovinta
