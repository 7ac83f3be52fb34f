#include "settings/basic_settings_window.h"

#include "platform/user_defaults.h"
#include "settings/settings_navigation.h"

namespace ovinta {

BasicSettingsWindow::BasicSettingsWindow(SettingsNavigation& navigation, UserDefaults& defaults, bool reporting)
    : navigation_(navigation), defaults_(defaults), reporting_(reporting) {
    connect(&navigation, &SettingsNavigation::pageChanged, this, &BasicSettingsWindow::pageChanged);
}

void BasicSettingsWindow::present() {
    SettingsWindow::present();
    if (navigation_.page() == SettingsPage::about) aboutShown(defaults_, reporting_);
}

void BasicSettingsWindow::pageChanged() {
    if (isVisible() && navigation_.page() == SettingsPage::about) aboutShown(defaults_, reporting_);
}

void BasicSettingsWindow::aboutShown(UserDefaults& defaults, bool reporting) {
    if (!reporting) defaults.set(QStringLiteral("brand.ovinta.introduction.v1"), true);
}

}  // namespace ovinta
