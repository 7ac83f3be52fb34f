/*
 * Builds the status item's menu from a small state record and carries out the chosen command. Each
 * rebuild reads the state from the coordinator, lets content() lay out the rows and replaces the
 * whole menu, with actions that lead back to perform(). Changes in the coordinator, the launcher
 * or the updater trigger a rebuild, and so does opening the menu. Because a menu can be older than
 * the state, perform() looks at the current values again before it acts.
 */
#include "app/ovinta_menu.h"

#include "app/application_object.h"
#include "app/ovinta_brand.h"
#include "app/switcher.h"
#include "launcher/app_launcher.h"
#include "platform/event_system.h"
#include "runtime/localization.h"
#include "settings/app_updates.h"
#include "settings/settings_page.h"

namespace ovinta {
namespace {

constexpr std::uint64_t command = 0x100000;

OvintaMenu::Entry item(OvintaMenu::Command c, const char* title, bool enabled = true) {
    OvintaMenu::Entry e;
    e.command = c;
    // The titles hold characters such as ø and ⌘, so the bytes are read as UTF-8 before they go to
    // L.
    e.title = L(QString::fromUtf8(title));
    e.enabled = enabled;
    return e;
}

OvintaMenu::Entry divider() {
    OvintaMenu::Entry e;
    e.separator = true;
    return e;
}

}  // namespace

// Depends on the given state alone, so the rows can be checked without a coordinator.
std::vector<OvintaMenu::Entry> OvintaMenu::content(const State& s) {
    std::vector<Entry> entries;
    if (s.launcherEnabled) {
        entries.push_back(item(Command::search, "Søk i Ovinta …"));
        entries.push_back(divider());
    }
    entries.push_back(item(Command::about, "Om Ovinta"));
    if (s.hasUpdater) entries.push_back(item(Command::checkForUpdates, "Se etter oppdateringer …", s.canCheck));
    Entry settings = item(Command::settings, "Innstillinger …");
    settings.key = {QStringLiteral(","), command};
    entries.push_back(settings);
    entries.push_back(divider());
    Entry toggle = item(Command::toggleSwitcher, "Bruk Ovinta for ⌘Tab");
    toggle.checked = s.switcherEnabled;
    entries.push_back(toggle);
    // Shown only when the switcher is wanted but not running. Enabled, not running and not trusted
    // gives "Gi tilgang …"; the same with trust gives "Prøv igjen"; switched off gives no row.
    if (s.switcherEnabled && !s.running)
        entries.push_back(item(Command::access, s.trusted ? "Prøv igjen" : "Gi tilgang …"));
    entries.push_back(divider());
    Entry quit = item(Command::quit, "Avslutt Ovinta");
    quit.key = {QStringLiteral("q"), command};
    entries.push_back(quit);
    return entries;
}

OvintaMenu::State OvintaMenu::state(Switcher& s) {
    State state;
    state.launcherEnabled = s.launcher().enabled();
    state.hasUpdater = s.updates().controller() != nullptr;
    state.canCheck = s.updates().canCheck();
    state.switcherEnabled = s.access().switcherEnabled();
    state.running = s.access().running();
    state.trusted = s.access().trusted();
    return state;
}

OvintaMenu::OvintaMenu(Switcher& switcher, std::shared_ptr<StatusItem> item, QObject* parent)
    : QObject(parent), switcher_(&switcher), item_(std::move(item)) {
    const auto& brand = OvintaBrand::menuBar();
    item_->setImage(brand.image, brand.isTemplate);
    item_->setAccessibilityLabel(QStringLiteral("Ovinta"));
    connect(&switcher, &Switcher::stateChanged, this, &OvintaMenu::rebuild);
    connect(&switcher.launcher(), &AppLauncher::changed, this, &OvintaMenu::rebuild);
    connect(&switcher.updates(), &AppUpdates::changed, this, &OvintaMenu::rebuild);
    // Catches changes that came without one of the signals above.
    connect(item_.get(), &StatusItem::menuWillOpen, this, &OvintaMenu::rebuild);
    rebuild();
}

void OvintaMenu::rebuild() {
    if (!switcher_) return;
    std::vector<StatusMenuEntry> entries;
    // The status item is shared and may outlive this menu, so its actions hold a guarded pointer
    // and do nothing once the menu is gone.
    QPointer<OvintaMenu> self(this);
    for (const Entry& e : content(state(*switcher_))) {
        if (e.separator) {
            entries.push_back(StatusMenuEntry::divider());
            continue;
        }
        StatusMenuEntry m;
        m.title = e.title;
        m.enabled = e.enabled;
        m.checked = e.checked;
        m.keyEquivalent = e.key;
        m.action = [self, c = e.command] {
            if (self) self->perform(c);
        };
        entries.push_back(std::move(m));
    }
    item_->setMenu(std::move(entries));
}

void OvintaMenu::perform(Command c) {
    if (!switcher_) return;
    Switcher& s = *switcher_;
    switch (c) {
    case Command::none:
        return;
    case Command::search:
        s.toggleLauncher();
        return;
    case Command::about:
        s.showSettings(SettingsPage::about);
        return;
    case Command::checkForUpdates:
        // Asked again here, since the row may have been built while a check was still possible.
        if (!s.updates().canCheck() || !s.updates().controller()) return;
        if (s.application()) s.application()->activate();
        s.updates().controller()->checkForUpdates();
        return;
    case Command::settings:
        // Without trust the behavior page opens instead of the page last used.
        s.showSettings(s.access().trusted() ? s.navigation().previousSettings() : SettingsPage::behavior);
        return;
    case Command::toggleSwitcher:
        // Flips the current setting, not the check mark as it was drawn.
        s.access().setSwitcherEnabled(!s.access().switcherEnabled());
        return;
    case Command::access:
        // The title shows the last known trust; the action asks the system afresh.
        if (s.isTrustedNow())
            s.access().refreshAccess();
        else
            s.access().requestAccess();
        return;
    case Command::quit:
        // OvintaApp only posts the shutdown, so this action returns before the coordinator is
        // stopped.
        if (s.application()) s.application()->terminate();
        return;
    }
}

}  // namespace ovinta
