// Settings routing and the launcher toggle.
#include "app/switcher.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "panel/switcher_panel.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "settings/settings_catalog.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcut_tap.h"

namespace ovinta {

void Switcher::showSettings(SettingsPage page) {
    // The launcher is put away on every path, also when the open gallery editor ends the method
    // early.
    if (auto* panel = launcher_->panel()) panel->dismiss();
    launcher_->setLoadFailed(false);
    if (galleryEditor_) {
        // The editor keeps the panel in front; the requested page waits.
        panel().reveal();
        return;
    }
    // The switcher is hidden before the settings window is presented; with no apps held there is
    // nothing to hide.
    if (!apps_.empty()) hide(false);
    // The search is emptied before the page is set, so a text left from an earlier visit does not
    // carry over.
    navigation_->setSearch(QString());
    navigation_->setPage(page);
    settingsWindow().present();
    // Finished reports are removed before the new one is added, otherwise the list would grow with
    // each opening of the settings.
    std::erase_if(settingsReports_, [](const TaskHandle<void>& t) { return t.isDone(); });
    settingsReports_.push_back(spawn(reportSettings(QPointer<Switcher>(this))));
}

Task<void> Switcher::reportSettings(QPointer<Switcher> owner) {
    // A cancelled wait writes the line at once.
    co_await sleepFor(settingsReportDelay);
    if (!owner) co_return;
    // Page and window are read after the delay, so the line tells where the settings ended up. Two
    // quick calls for different pages can therefore log the same page twice.
    owner->log([s = owner.data()] {
        SettingsWindow& w = s->settingsWindow();
        return QStringLiteral("settings page=%1 visible=%2 key=%3 onActiveSpace=%4 exposed=%5")
            .arg(rawValue(s->navigation_->page()), reportBool(w.isVisible()), reportBool(w.isKey()), reportBool(w.isOnActiveSpace()),
                 reportBool(w.isExposed()));
    });
}

void Switcher::openOnLaunch() {
    // The about page opens until the introduction flag reads true. With "--report" the flag is not
    // consulted and the navigation's own page is shown.
    if (!hasArgument("--report") && !env_.platform.defaults.boolean(QStringLiteral("brand.ovinta.introduction.v1"), false))
        showSettings(SettingsPage::about);
    else
        showSettings(navigation_->page());
}

void Switcher::toggleLauncher() {
    if (session_.interrupted() || !launcher_->enabled()) return;
    // A running panel transition is cancelled before the choice between dismissing and presenting,
    // so both start from a settled panel.
    panel().cancelTransition();
    if (auto* panel = launcher_->panel(); panel && panel->isVisible()) {
        panel->dismiss();
        launcher_->setLoadFailed(false);
        return;
    }
    // An open gallery editor keeps its panel; otherwise a switcher with apps gives way to the
    // launcher.
    if (!galleryEditor_ && !apps_.empty()) hide(false);
    launcher_->present();
}

const ShortcutOptions& Switcher::switcherShortcuts() const { return preferences_->shortcuts(); }

bool Switcher::accessTrusted() const { return access_->trusted(); }

void Switcher::requestAccess() { access_->requestAccess(); }

void Switcher::showSettingsFromLauncher(bool lastShown) {
    // Without a last shown page to return to, the launcher leads to the behavior page.
    showSettings(lastShown ? navigation_->previousSettings() : SettingsPage::behavior);
}

void Switcher::launcherReservationChanged() {
    // Rules refused for the launcher's old reservation are usable again, and the other way round.
    if (session_.interrupted() || launcher_->suspended()) return;
    automations_->activate();
}

}  // namespace ovinta
