/*
 * Checks the status menu in two stages. The content tests feed plain states to a function that
 * returns entries, with no application behind it. The fixture tests launch a coordinator, attach
 * the menu to a simulated status bar item and choose entries there, then read the effects from the
 * access state, the event journal, the prompt count and the updater's check count.
 */
#include "app/ovinta_menu.h"

#include "app/switcher_fixture.h"
#include "platform/sim/sim_status_bar.h"

namespace ovinta::test {
namespace {

using Command = OvintaMenu::Command;

// Flattens the entries to one list with a dash for each separator, so a single comparison covers
// wording, order and grouping.
QStringList titles(const std::vector<OvintaMenu::Entry>& entries) {
    QStringList t;
    for (const auto& e : entries) t << (e.separator ? QStringLiteral("—") : e.title);
    return t;
}

TEST(OvintaMenuContentTest, EntriesFollowTheState) {
    struct Case {
        const char* name;
        OvintaMenu::State state;  // launcher, updater, canCheck, switcher, running, trusted
        QStringList titles;
    };
    // The access entry depends on three flags together. With the switcher wanted and nothing else
    // it reads "Gi tilgang …"; adding trust turns it into "Prøv igjen"; adding running removes it.
    // The last row shows that it also stays away when the switcher is not wanted.
    const Case cases[] = {
        {"everything off", {false, false, false, false, false, false},
         {"Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "—", "Avslutt Ovinta"}},
        {"launcher on", {true, false, false, false, false, false},
         {"Søk i Ovinta …", "—", "Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "—", "Avslutt Ovinta"}},
        {"updater present", {false, true, true, false, false, false},
         {"Om Ovinta", "Se etter oppdateringer …", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "—",
          "Avslutt Ovinta"}},
        {"wanted, untrusted", {false, false, false, true, false, false},
         {"Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "Gi tilgang …", "—", "Avslutt Ovinta"}},
        {"wanted, trusted, not running", {false, false, false, true, false, true},
         {"Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "Prøv igjen", "—", "Avslutt Ovinta"}},
        {"running", {false, false, false, true, true, true},
         {"Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "—", "Avslutt Ovinta"}},
        {"off but running cannot show access", {false, false, false, false, true, true},
         {"Om Ovinta", "Innstillinger …", "—", "Bruk Ovinta for ⌘Tab", "—", "Avslutt Ovinta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto entries = OvintaMenu::content(c.state);
        EXPECT_EQ(titles(entries), c.titles);
        for (const auto& e : entries) {
            // The checkmark follows the wish, not the running switcher: in the last case running
            // is true but switcherEnabled is false, so the entry must be unchecked.
            if (e.command == Command::toggleSwitcher) EXPECT_EQ(e.checked, c.state.switcherEnabled);
        }
    }
}

TEST(OvintaMenuContentTest, EnabledStatesAndKeys) {
    struct Case {
        bool canCheck;
        bool enabled;
    };
    // The updater is present in both rounds, so the entry is there each time and only its enabled
    // state may change. The other entries must stay enabled in both.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        auto entries = OvintaMenu::content({false, true, c.canCheck, false, false, false});
        auto it = std::find_if(entries.begin(), entries.end(),
                               [](const auto& e) { return e.command == Command::checkForUpdates; });
        ASSERT_NE(it, entries.end());
        EXPECT_EQ(it->enabled, c.enabled);
        for (const auto& e : entries)
            if (e.command != Command::checkForUpdates) EXPECT_TRUE(e.enabled);
    }
    auto entries = OvintaMenu::content({});
    auto key = [&](Command c) {
        for (const auto& e : entries)
            if (e.command == c) return e.key;
        return StatusMenuKey{};
    };
    EXPECT_EQ(key(Command::settings), (StatusMenuKey{",", 0x100000}));
    EXPECT_EQ(key(Command::quit), (StatusMenuKey{"q", 0x100000}));
    EXPECT_EQ(key(Command::about), (StatusMenuKey{"", 0}));
}

class OvintaMenuTest : public SwitcherTest {
protected:
    SimStatusBar bar;
};

TEST_F(OvintaMenuTest, StatusItemFollowsTheCoordinator) {
    Switcher& s = launch();
    OvintaMenu menu(s, bar.addItem());
    auto item = bar.items().front();
    EXPECT_EQ(item->accessibilityLabel(), "Ovinta");
    EXPECT_TRUE(item->imageIsTemplate());
    // Searches the current menu on each call, because a state change rebuilds it and can shift the
    // positions. A missing title gives -1.
    auto find = [&](const QString& title) -> int {
        for (std::size_t i = 0; i < item->menu().size(); ++i)
            if (item->menu()[i].title == title) return int(i);
        return -1;
    };
    // The position has to be checked before it is used as an index: -1 converted to std::size_t
    // would become a huge number.
    ASSERT_GE(find("Bruk Ovinta for ⌘Tab"), 0);
    EXPECT_FALSE(item->menu()[find("Bruk Ovinta for ⌘Tab")].checked);
    // One choice must both start the switcher and rebuild the menu with the checkmark, without a
    // new launch.
    ASSERT_TRUE(item->choose(std::size_t(find("Bruk Ovinta for ⌘Tab"))));
    EXPECT_TRUE(s.access().running());
    EXPECT_TRUE(item->menu()[find("Bruk Ovinta for ⌘Tab")].checked);
    // The launcher's state rebuilds the menu too.
    launcher->setEnabled(false);
    EXPECT_EQ(find("Søk i Ovinta …"), -1);
    ASSERT_TRUE(item->choose(std::size_t(find("Avslutt Ovinta"))));
    EXPECT_EQ(journal.count("app.terminate"), 1);
}

TEST_F(OvintaMenuTest, AccessEntryDecidesOnAFreshTrustCheck) {
    enableStored();
    // Trust is withdrawn before the launch, so the stored wish cannot start the switcher and the
    // menu offers the access entry.
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    OvintaMenu menu(s, bar.addItem());
    auto item = bar.items().front();
    // Accepts either title of the access entry, so a result of -1 means that neither is shown.
    auto index = [&] {
        for (std::size_t i = 0; i < item->menu().size(); ++i)
            if (item->menu()[i].title == "Gi tilgang …" || item->menu()[i].title == "Prøv igjen") return int(i);
        return -1;
    };
    ASSERT_GE(index(), 0);
    EXPECT_EQ(item->menu()[index()].title, "Gi tilgang …");
    // Granted in System Settings since the last check: no prompt, the switcher starts.
    mac.desktop().setAccessibilityTrusted(true);
    item->choose(std::size_t(index()));
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 0);
    EXPECT_TRUE(s.access().running());
    EXPECT_EQ(index(), -1);

    // Untrusted: the prompt and the poll.
    mac.desktop().setAccessibilityTrusted(false);
    // Trust was lost while the switcher ran and the entry was gone. Once the application has
    // become active the entry must be back, and choosing it now leads to the prompt.
    s.applicationDidBecomeActive();
    ASSERT_GE(index(), 0);
    item->choose(std::size_t(index()));
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    EXPECT_EQ(s.access().message(), "Venter på Tilgjengelighet.");
}

TEST_F(OvintaMenuTest, UpdateEntryActivatesThenChecks) {
    Switcher& s = launch();
    OvintaMenu menu(s, bar.addItem());
    // Drops what the launch recorded, so the comparison below covers the effects of this one
    // command.
    journal.events.clear();
    menu.perform(Command::checkForUpdates);
    EXPECT_EQ(journal.events, QStringList({"app.activate"}));
    EXPECT_EQ(updater.controller()->checkCount(), 1);
    // The simulated check is still under way here, which is the state the second command has to
    // meet; the count therefore stays at 1.
    EXPECT_FALSE(s.updates().canCheck());
    // While the check runs the entry is disabled and choosing it does nothing.
    menu.perform(Command::checkForUpdates);
    EXPECT_EQ(updater.controller()->checkCount(), 1);
}

}  // namespace
}  // namespace ovinta::test
