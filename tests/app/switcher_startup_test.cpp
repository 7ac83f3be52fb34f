/*
 * Runs a Switcher against a simulated Mac and checks what start-up, hand-over, action handling and
 * termination leave behind. A test first sets the arguments, trust, launch event and stored
 * defaults it needs, then calls launch(), or make() and applicationDidFinishLaunching() separately
 * where the moment before the run loop turns matters. The simulated services write to one shared
 * journal, so order can be checked across objects, while the Switcher is asked for its own state.
 * Queued work takes effect in runtime.runUntilIdle().
 */
#include "app/switcher_fixture.h"

#include "model/style_book.h"
#include "platform/sim/sim_mac.h"
#include "windows/window_history.h"

namespace ovinta::test {
namespace {

// enableStored() has to come before launch(): without a stored value the switcher stays off, as
// the second launch in the probe test shows. Accessibility trust needs no setup because the
// simulated desktop starts out trusted.
TEST_F(SwitcherTest, DefaultScenarioReachesItsRunningStateWithTheSwitcherEnabled) {
    enableStored();
    Switcher& s = launch();
    EXPECT_TRUE(s.access().trusted());
    EXPECT_TRUE(s.access().running());
    EXPECT_TRUE(s.tap().isSwitching());
    EXPECT_TRUE(switchingTap());
    EXPECT_EQ(s.access().message(), "Ovinta tar imot ⌘Tab og ⇧⌘Tab.");
    // The history starts with the front application.
    ASSERT_FALSE(s.history().order.empty());
    EXPECT_EQ(s.history().order.front(), pidOf("com.apple.Safari"));
    // The updater started from the bundle's feed.
    EXPECT_NE(s.updates().controller(), nullptr);
    EXPECT_TRUE(s.updates().canCheck());
}

TEST_F(SwitcherTest, StartUpRunsInOrderAndQueuesTheSettingsWindow) {
    enableStored();
    Switcher& s = make();
    s.applicationDidFinishLaunching();
    const QStringList expected = {"lid.start", "launcher.start", "launcher.registerSaved", "automations.activate",
                                  "stopped", "running"};
    // The preference is applied after the rules were activated; "stopped"/"running" come from it.
    QStringList seen = journal.events;
    // Filtering "stopped" out of the copy keeps its position from mattering. The first four steps
    // are then compared in exact order, and "running" is checked only as coming after the rules
    // were activated.
    seen.removeAll("stopped");
    EXPECT_EQ(seen.mid(0, 4), expected.mid(0, 4));
    EXPECT_LT(journal.indexOf("automations.activate"), journal.indexOf("running"));
    // openOnLaunch() waits for the next pass of the run loop.
    EXPECT_EQ(journal.count("settings.present"), 0);
    // Until here nothing has turned the run loop, so the settings window is queued but not
    // presented. Code that expects the window straight after applicationDidFinishLaunching() would
    // look too early.
    runtime.runUntilIdle();
    EXPECT_EQ(journal.count("settings.present"), 1);
}

// An application with the same bundle identifier is already running, under pid 950. The new
// instance brings that one to the front and terminates before it makes an event tap, an updater
// controller or a write to the defaults.
TEST_F(SwitcherTest, ASecondInstanceHandsOverAndTouchesNothing) {
    enableStored();
    SimDesktop::App first;
    first.pid = 950;
    first.bundleIdentifier = "no.ovinta.Ovinta";
    first.name = "Ovinta";
    first.policy = ActivationPolicy::accessory;
    mac.desktop().launch(first);
    runtime.runUntilIdle();
    // The setup above writes to the defaults too, so the counter is cleared here. Zero writes
    // further down then speaks for the second instance alone.
    defaults.resetWriteCount();

    Switcher& s = make();
    s.applicationDidFinishLaunching();
    runtime.runUntilIdle();
    EXPECT_EQ(journal.events, QStringList({"app.terminate"}));
    EXPECT_EQ(mac.desktop().frontPid(), 950);
    EXPECT_EQ(defaults.writeCount(), 0);
    EXPECT_TRUE(taps().empty());
    EXPECT_EQ(s.updates().controller(), nullptr);
    EXPECT_EQ(updater.controllersMade(), 0);
    // Quitting after the hand-over has nothing to end either.
    s.applicationWillTerminate();
    EXPECT_EQ(journal.events, QStringList({"app.terminate"}));
    // Notifications do not reach it.
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(s.session().interrupted());
}

// There is no enableStored() here, so the running state can come only from --probe. The missing
// key afterwards shows that the option overrides the setting in memory and is not persisted.
TEST_F(SwitcherTest, ProbeTurnsTheSwitcherOnForTheRunOnly) {
    mac.desktop().setArguments({"ovinta", "--probe"});
    Switcher& s = launch();
    EXPECT_TRUE(s.access().switcherEnabled());
    EXPECT_TRUE(s.access().running());
    EXPECT_FALSE(defaults.contains("switcher.enabled"));
    // The next launch without it follows the stored value again.
    mac.desktop().setArguments({"ovinta"});
    Switcher& next = launch();
    EXPECT_FALSE(next.access().switcherEnabled());
    EXPECT_FALSE(next.access().running());
    EXPECT_EQ(next.access().message(), "⌘Tab styres av macOS.");
}

TEST_F(SwitcherTest, AccessOptionPromptsOnlyWhenUntrusted) {
    mac.desktop().setArguments({"ovinta", "--access"});
    launch();
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 0);
    EXPECT_FALSE(switcher->access().polling());

    // The first half ran with trust granted, where --access neither prompts nor polls. Taking the
    // trust away before a fresh launch gives one prompt and leaves a poll running that waits for
    // the permission.
    mac.desktop().setAccessibilityTrusted(false);
    launch();
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    EXPECT_TRUE(switcher->access().polling());
}

// The count is 0 after the login launch and 1 after the ordinary one, so the single presentation
// belongs to the second launch.
TEST_F(SwitcherTest, LoginLaunchOpensNothing) {
    mac.desktop().setLaunchEvent(WorkspaceLaunchEvent::atLogin());
    launch();
    EXPECT_EQ(journal.count("settings.present"), 0);
    mac.desktop().setLaunchEvent(WorkspaceLaunchEvent::ordinary());
    launch();
    EXPECT_EQ(journal.count("settings.present"), 1);
}

TEST_F(SwitcherTest, TerminationRunsInOrder) {
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(s.access().running());
    s.access().requestAccess();  // trusted: no poll, but make sure a poll would be cancelled
    // Start-up has filled the journal already. Clearing it makes the comparison below an exact
    // list of the termination steps: the hot key goes first, then the lid, then the switcher
    // stops, and the automations are suspended last.
    journal.events.clear();
    s.applicationWillTerminate();
    EXPECT_EQ(journal.events, QStringList({"launcher.unregister", "lid.stop", "stopped",
                                           "automations.suspend"}));
    EXPECT_TRUE(launcher->suspended());
    EXPECT_FALSE(s.access().running());
    EXPECT_TRUE(taps().empty());
    // Observers are gone: a lock no longer pauses anything.
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(s.session().interrupted());
}

TEST_F(SwitcherTest, TerminationCancelsThePermissionPoll) {
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    s.access().requestAccess();
    ASSERT_TRUE(s.access().polling());
    s.applicationWillTerminate();
    // Work still queued gets its chance to run before the check, so a poll that survived
    // termination would not go unnoticed.
    runtime.runUntilIdle();
    EXPECT_FALSE(s.access().polling());
}

// A binding counts as reserved in two ways. Either launcher and takeover are both on and it is key
// 49 with Command alone, or it equals the installed hot key in key code and modifiers. Two
// bindings without a key are equal when their modifiers are.
TEST_F(SwitcherTest, ReservationTest) {
    struct Case {
        const char* name;
        bool enabled;
        bool spotlight;
        std::optional<KeyBinding> installed;
        KeyBinding binding;
        bool reserved;
    };
    auto key = [](std::int64_t code, std::uint64_t mods, const char* label = "x") {
        KeyBinding b;
        b.key = ShortcutOptions::Key{code, label};
        b.modifiers = mods;
        return b;
    };
    // This binding has modifiers but no key. It checks that a missing key matches another missing
    // key and not a hot key such as 40.
    KeyBinding keyless;
    keyless.modifiers = 0x100000;
    KeyBinding keylessOption;
    keylessOption.modifiers = 0x80000;
    const std::uint64_t cmd = 0x100000, opt = 0x80000;
    KeyBinding otherSide = key(40, cmd | opt, "other label");
    otherSide.side = KeyBinding::CommandSide::right;
    const Case cases[] = {
        {"takeover owns Command-Space", true, true, std::nullopt, key(49, cmd), true},
        {"Space with Option is not the takeover", true, true, std::nullopt, key(49, cmd | opt), false},
        {"takeover off", true, false, std::nullopt, key(49, cmd), false},
        {"launcher off", false, true, std::nullopt, key(49, cmd), false},
        {"no hot key installed", true, false, std::nullopt, key(40, cmd), false},
        {"same key and modifiers", true, false, key(40, cmd | opt), key(40, cmd | opt), true},
        {"label and side are not compared", true, false, key(40, cmd | opt), otherSide, true},
        {"other modifiers", true, false, key(40, cmd | opt), key(40, cmd), false},
        {"other key", true, false, key(40, cmd), key(41, cmd), false},
        {"binding without key, hot key with key", true, false, key(40, cmd), keyless, false},
        {"both without key, same modifiers", true, false, keyless, keyless, true},
        {"both without key, other modifiers", true, false, keyless, keylessOption, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are stored before the launch, so every case starts a coordinator under its
        // own values. The hot key is set by hand afterwards, which makes the case independent of
        // what start-up registered.
        defaults.set("launcher.enabled", c.enabled);
        defaults.set("launcher.spotlight", c.spotlight);
        launch();
        if (c.installed) launcher->install(*c.installed);
        else launcher->unregister();
        ASSERT_TRUE(automations->reservedShortcut);
        EXPECT_EQ(automations->reservedShortcut(c.binding), c.reserved);
    }
    // Once the coordinator is gone the callback answers false.
    auto reserved = automations->reservedShortcut;
    // The callback was copied above so that it can still be called once its coordinator is
    // destroyed. It must then give an answer without reaching into the dead object.
    switcher->tap().shutDown();
    switcher.reset();
    EXPECT_FALSE(reserved(key(49, cmd)));
}

TEST_F(SwitcherTest, ActionCallbackStampsActionsWithoutAnInstant) {
    Switcher& s = launch();
    ASSERT_TRUE(s.tap().onAction);
    // The instant is left out on purpose. The action must still reach the automations exactly
    // once, although the switcher is not enabled in this test.
    s.tap().onAction(ShortcutFilter::Action::automation(QUuid::createUuid()), std::nullopt);
    EXPECT_EQ(journal.count("automations.trigger"), 1);
    // Without a running switcher only automation and launcher actions are handled.
    s.tap().onAction(ShortcutFilter::Action::cycle(1), std::nullopt);
    EXPECT_TRUE(s.apps().empty());
}

TEST_F(SwitcherTest, FirstFokusStyleSeedsTheFokusArrangementOnce) {
    Switcher& s = launch();
    ASSERT_FALSE(s.library().config().focusArrangement);
    GalleryStyle style = s.looks().current();
    style.layout = GalleryStyle::Layout::focus;
    s.looks().setCurrent(style);
    ASSERT_TRUE(s.library().config().focusArrangement);

    // A later switch to Fokus does not overwrite an existing arrangement.
    style.layout = GalleryStyle::Layout::row;
    // The layout has to leave Fokus first, or setting it again below would be no change of layout.
    s.looks().setCurrent(style);
    GalleryConfiguration config = s.library().config();
    // The arrangement is emptied by hand so that a second seeding would be visible. It stays empty
    // after the next switch to Fokus, so the first switch is what counts, not whether an
    // arrangement is present.
    config.focusArrangement.reset();
    s.library().setConfig(config);
    style.layout = GalleryStyle::Layout::focus;
    s.looks().setCurrent(style);
    EXPECT_FALSE(s.library().config().focusArrangement);
}

TEST_F(SwitcherTest, HistoryPreferenceFollowsTheFrontWindowOnlyWhileRunning) {
    Switcher& s = launch();
    GalleryStyle style = s.looks().current();
    style.layout = GalleryStyle::Layout::gallery;  // steps through windows
    s.looks().setCurrent(style);
    EXPECT_FALSE(s.windowHistory().followed());  // not running yet

    // The style was chosen before the switcher ran, so starting it has to apply the window
    // preference as well as later style changes do. Leaving the gallery layout then ends the
    // following and drops the recorded windows.
    s.access().setSwitcherEnabled(true);
    ASSERT_TRUE(s.access().running());
    EXPECT_EQ(s.windowHistory().followed(), pidOf("com.apple.Safari"));

    style.layout = GalleryStyle::Layout::row;
    s.looks().setCurrent(style);
    EXPECT_FALSE(s.windowHistory().followed());
    EXPECT_TRUE(s.windowHistory().recent().empty());
}

}  // namespace
}  // namespace ovinta::test
