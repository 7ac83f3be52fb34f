#include "settings/basic_settings_window.h"

#include "app/switcher.h"
#include "platform/user_defaults.h"

namespace ovinta {

BasicSettingsWindow::BasicSettingsWindow(Switcher& switcher, UserDefaults& defaults, bool reporting)
    : switcher_(&switcher), defaults_(defaults), reporting_(reporting) {
    connect(&switcher, &Switcher::pageChanged, this, &BasicSettingsWindow::pageChanged);
}

void BasicSettingsWindow::present() {
    SettingsWindow::present();
    if (switcher_ && switcher_->page() == Switcher::Page::about) aboutShown(defaults_, reporting_);
}

void BasicSettingsWindow::pageChanged() {
    if (switcher_ && isVisible() && switcher_->page() == Switcher::Page::about) aboutShown(defaults_, reporting_);
}

void BasicSettingsWindow::aboutShown(UserDefaults& defaults, bool reporting) {
    if (!reporting) defaults.set(QStringLiteral("brand.ovinta.introduction.v1"), true);
}

}  // namespace ovinta
