// The behaviour page and the sidebar's status block as models: the status table and its button,
// the stored values and their defaults, and the rows that hide, disable or change their text.
#include "app/switcher_fixture.h"
#include "platform/sim/sim_display_options.h"
#include "settings/behavior_settings.h"
#include "settings/settings_navigation.h"
#include "settings/switcher_status.h"
#include "settings/tab_repeat_settings.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using Action = SwitcherStatus::Action;
using Style = SwitcherStatus::Style;

// Checks first the status block as a plain function of three flags, and then the behaviour page
// over a switcher launched on a simulated Mac. The page keeps no copy of its own to go stale:
// values set on it are read back from the defaults, and changes made to the switcher's
// preferences, the permission or the display options show up in the page. What the switcher should
// find at its start has to be set before the first call that launches it. Later changes of the
// permission take effect through a click or once simulated time has passed.
TEST(SwitcherStatusTest, StatusAndButtonByState) {
    struct Case {
        bool running, enabled, trusted;
        const char* status;
        const char* symbol;
        Action action;
        const char* button;
        Style style;
        bool fullWidth;
    };
    // Running decides first. When it is not running, a switched off switcher gives the same row
    // with or without trust; only a switched on one tells the two apart, offering a new try or the
    // permission.
    const Case cases[] = {
        {true, true, true, "⌘Tab i Ovinta", "checkmark.circle.fill", Action::showNow, "Vis nå", Style::prominentGlass, true},
        {false, false, true, "⌘Tab i macOS", "command", Action::enable, "Bruk Ovinta for ⌘Tab", Style::glass, true},
        {false, false, false, "⌘Tab i macOS", "command", Action::enable, "Bruk Ovinta for ⌘Tab", Style::glass, true},
        {false, true, true, "⌘Tab inaktiv", "command", Action::retry, "Prøv igjen", Style::standard, false},
        {false, true, false, "Tilgang kreves", "command", Action::retry, "Gi tilgang …", Style::standard, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const SwitcherStatus s = SwitcherStatus::make(c.running, c.enabled, c.trusted);
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.symbol, c.symbol);
        EXPECT_EQ(s.green, c.running);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.buttonTitle, c.button);
        EXPECT_EQ(s.style, c.style);
        EXPECT_EQ(s.fullWidth, c.fullWidth);
        // Only the button of a running switcher carries a symbol.
        EXPECT_EQ(s.buttonSymbol.isEmpty(), !c.running);
    }
}

class BehaviorSettingsTest : public SwitcherTest {
protected:
    // Launches the switcher unless the test already did, and keeps one model for the whole test.
    // Anything the launch should see must therefore be set before the first call.
    BehaviorSettings& page() {
        if (!switcher) launch();
        if (!model) model = std::make_unique<BehaviorSettings>(switcher->settingsContext());
        return *model;
    }
    // Made anew from the current access state at each call, so a test never holds an outdated
    // status.
    SwitcherStatus status() const { return SwitcherStatus::make(switcher->access()); }
    // Does what the button offers in the present state, then lets the work it started finish.
    void click() {
        status().click(switcher->access(), [this] { switcher->showNow(); });
        runtime.runUntilIdle();
    }
    ~BehaviorSettingsTest() override { model.reset(); }
    std::unique_ptr<BehaviorSettings> model;
};

TEST_F(BehaviorSettingsTest, AFreshInstallationShowsTheDefaults) {
    BehaviorSettings& p = page();
    // Nothing is stored yet, so these values come from the fallbacks of the getters.
    EXPECT_EQ(p.presentationDelay(), 120);
    EXPECT_EQ(p.fadeIn(), 0);
    EXPECT_EQ(p.fadeOut(), 100);
    EXPECT_EQ(p.quitDelay(), 180);
    EXPECT_TRUE(p.showQuit());
    EXPECT_TRUE(p.showsPresentationDelay());
    EXPECT_EQ(TabRepeatSettings(defaults).mode(), TabRepeat::Mode::system);
    // Showing writes nothing.
    EXPECT_FALSE(defaults.contains("switcher.showDelayMS"));
    EXPECT_FALSE(defaults.contains("switcher.quitOnHover"));
}

TEST_F(BehaviorSettingsTest, ValuesAreStoredAtOnceAndNonFiniteOnesRefused) {
    BehaviorSettings& p = page();
    int changes = 0;
    QObject::connect(&p, &BehaviorSettings::changed, [&] { ++changes; });
    p.setPresentationDelay(200);
    p.setFadeIn(35);
    // A NaN is dropped before it reaches the defaults and sends no signal, so three calls give two
    // changes and the key stays absent.
    p.setFadeOut(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(defaults.number("switcher.showDelayMS"), 200);
    EXPECT_EQ(defaults.number("switcher.fadeInMS"), 35);
    EXPECT_FALSE(defaults.contains("switcher.fadeOutMS"));
    EXPECT_EQ(changes, 2);
}

TEST_F(BehaviorSettingsTest, HidingTheQuitButtonKeepsItsDelay) {
    BehaviorSettings& p = page();
    p.setQuitDelay(300);
    p.setShowQuit(false);
    EXPECT_FALSE(p.showsQuitDelay());
    // The delay is stored apart from the button's own switch, so 300 survives while its row is
    // hidden and returns with it.
    EXPECT_EQ(defaults.number("switcher.quitHoverDelayMS"), 300);
    p.setShowQuit(true);
    EXPECT_TRUE(p.showsQuitDelay());
    EXPECT_EQ(p.quitDelay(), 300);
}

TEST_F(BehaviorSettingsTest, WaitingForAChoiceHidesTheDelayAndNamesTheConfirmMethods) {
    struct Case {
        const char* name;
        bool selectOnRelease;
        bool returnEnabled;
        ShortcutOptions::CommandTap tap;
        const char* confirmation;
    };
    // Choosing on release wins over the other methods: the first row has Return enabled too, yet
    // names only the release. Otherwise the enabled methods are joined by a slash, and with none
    // left a click remains.
    const Case cases[] = {
        {"release chooses", true, true, ShortcutOptions::CommandTap::either, "Slipp ⌘"},
        {"Return and Command", false, true, ShortcutOptions::CommandTap::either, "↩ / ⌘"},
        {"none enabled", false, false, ShortcutOptions::CommandTap::disabled, "Klikk"},
    };
    BehaviorSettings& p = page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutOptions o;
        o.returnEnabled = c.returnEnabled;
        o.commandTap = c.tap;
        // Written to the switcher's preferences, not through the page, so the page must read the
        // current values each time it is asked.
        switcher->preferences().setShortcuts(o);
        switcher->preferences().setSelectOnRelease(c.selectOnRelease);
        EXPECT_EQ(p.confirmation(), c.confirmation);
        EXPECT_EQ(p.showsPresentationDelay(), c.selectOnRelease);
        EXPECT_EQ(p.selectOnReleaseNote(), c.selectOnRelease
                                               ? "Hold ⌘ og trykk Tab for å bla. Slipp ⌘ for å velge."
                                               : "Appbytteren venter på valget ditt. Esc eller et klikk utenfor avbryter.");
    }
    switcher->preferences().setPointerSelects(false);
    EXPECT_EQ(p.pointerSelectsNote(), "Pek på en app for å fremheve den. Klikk for å bytte.");
}

TEST_F(BehaviorSettingsTest, ReduceMotionDisablesTheFadesAndChangesTheFooter) {
    BehaviorSettings& p = page();
    p.setFadeIn(40);
    EXPECT_TRUE(p.fadesEnabled());
    EXPECT_EQ(p.openingFooter(), "Velg 0 ms for ingen toning. Byttet skjer med én gang, selv om panelet fortsatt toner ut.");
    // Connected after the fade was set, so only the change in the display options is counted.
    int changes = 0;
    QObject::connect(&p, &BehaviorSettings::changed, [&] { ++changes; });
    mac.displayOptions().setReduceMotion(true);
    runtime.runUntilIdle();
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(p.fadesEnabled());
    // The fade is disabled but not erased: the stored 40 is there when reduced motion goes off
    // again.
    EXPECT_EQ(p.fadeIn(), 40);
    EXPECT_EQ(p.openingFooter(), "Redusert bevegelse er på i macOS. Panelet vises og skjules uten toning.");
}

TEST_F(BehaviorSettingsTest, TheAccessSectionAndStatusFollowTheSwitcher) {
    // Set before page() launches the switcher, which therefore starts without the permission.
    mac.desktop().setAccessibilityTrusted(false);
    BehaviorSettings& p = page();
    EXPECT_TRUE(p.showsAccess());
    EXPECT_EQ(status().status, "⌘Tab i macOS");
    // Turning on without the permission stores the wish and asks for it.
    click();
    EXPECT_EQ(defaults.boolean("switcher.enabled"), true);
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    // The click stored the wish, so the state went from switched off to switched on without trust,
    // which has its own row in the status table.
    EXPECT_EQ(status().status, "Tilgang kreves");
    EXPECT_EQ(p.status(), "Gi Ovinta tilgang til Tilgjengelighet for å bruke ⌘Tab.");
    // The grant arrives; the poll starts the tap without any click.
    mac.desktop().setAccessibilityTrusted(true);
    // Moves the simulated clock far enough for the poll to see the grant.
    runtime.advance(1s);
    runtime.runUntilIdle();
    EXPECT_FALSE(p.showsAccess());
    EXPECT_EQ(status().status, "⌘Tab i Ovinta");
    EXPECT_EQ(status().action, Action::showNow);
}

TEST_F(BehaviorSettingsTest, TheRetryButtonAsksTheSystemNotThePublishedTrust) {
    // Stored before the launch, so the switcher starts switched on but lacks the permission.
    enableStored();
    mac.desktop().setAccessibilityTrusted(false);
    launch();
    // With the poll running, the grant below could be noticed before the click, and the test would
    // not show what the click itself does.
    switcher->access().stopPolling();
    EXPECT_EQ(status().buttonTitle, "Gi tilgang …");
    // Still untrusted: the click asks for access.
    click();
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    // Asking for access starts the poll again, so it has to be stopped a second time.
    switcher->access().stopPolling();
    // Granted in System Settings, not yet noticed: the click re-reads the permission instead.
    mac.desktop().setAccessibilityTrusted(true);
    // The published value is still the old one. A button that relied on it would ask again, and
    // the prompt count would become 2.
    ASSERT_FALSE(switcher->access().trusted());
    click();
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    EXPECT_TRUE(switcher->access().trusted());
    EXPECT_TRUE(switcher->access().running());
}

TEST_F(BehaviorSettingsTest, CustomizingShortcutsGoesToTheKeyboardPage) {
    page().customizeShortcuts();
    EXPECT_EQ(switcher->navigation().page(), SettingsPage::keys);
    // The page is remembered by its title, so the next opening can return to it.
    EXPECT_EQ(defaults.text("settings.lastPage"), "Snarveier");
}

}  // namespace
}  // namespace ovinta::test
