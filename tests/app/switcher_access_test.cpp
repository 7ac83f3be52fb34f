/*
 * Takes a launched switcher through what decides whether it may hold the keyboard tap: the stored
 * setting, Accessibility trust, a locked screen, and taps that cannot be made or are stopped. The
 * tests arrange the stored values and the simulated Mac, launch, change one condition, and read
 * back the running state, the message and the taps that remain. Rules with global shortcuts and
 * the launcher's takeover need a tap too, so the later tests follow them while the switcher is off
 * or fails. The fixture's state outlives a launch, so a table loop has to set or restore what an
 * earlier row changed.
 */
#include "app/switcher_fixture.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Each call makes a new UUID, so two calls with the same scope and key still give different rules.
RuleShortcut rule(KeyBinding::Scope scope, std::int64_t code = 40) {
    RuleShortcut r;
    r.id = QUuid::createUuid();
    r.binding.scope = scope;
    r.binding.key = ShortcutOptions::Key{code, "K"};
    r.binding.modifiers = 0x100000 | 0x80000;
    return r;
}

TEST_F(SwitcherTest, PreferenceTable) {
    struct Case {
        const char* name;
        bool enabled;
        bool trusted;
        bool interrupted;
        bool running;
        const char* message;
    };
    // The rows show which reason wins. An interruption comes before everything else, and a
    // switcher that is not wanted gives the same message with or without trust, so permission is
    // only asked for when it is needed.
    const Case cases[] = {
        {"interrupted: unchanged", true, true, true, false, "Tastatursnarveier er midlertidig satt på pause."},
        {"not wanted", false, true, false, false, "⌘Tab styres av macOS."},
        {"not wanted, untrusted", false, false, false, false, "⌘Tab styres av macOS."},
        {"wanted, untrusted", true, false, false, false, "Gi Ovinta tilgang til Tilgjengelighet for å bruke ⌘Tab."},
        {"wanted and trusted", true, true, false, true, "Ovinta tar imot ⌘Tab og ⇧⌘Tab."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enableStored(c.enabled);
        mac.desktop().setAccessibilityTrusted(c.trusted);
        Switcher& s = launch();
        if (c.interrupted) {
            mac.desktop().lockScreen();
            runtime.runUntilIdle();
        }
        EXPECT_EQ(s.access().running(), c.running);
        EXPECT_EQ(s.access().message(), c.message);
        // The flag alone could be out of step with the system, so the tap itself is checked as
        // well.
        EXPECT_EQ(switchingTap(), c.running);
        // The lock belongs to the shared simulated Mac and would otherwise still hold when the
        // next row launches.
        if (c.interrupted) {
            mac.desktop().unlockScreen();
            runtime.runUntilIdle();
        }
    }
}

TEST_F(SwitcherTest, InstallFailureLeavesTheSwitcherOffWithItsMessage) {
    enableStored();
    // Both levels are refused, so there is no level left on which a tap could be made.
    events.setCreationFails(EventTapLevel::hid, true);
    events.setCreationFails(EventTapLevel::session, true);
    Switcher& s = launch();
    EXPECT_FALSE(s.access().running());
    EXPECT_EQ(s.access().message(), "Kunne ikke aktivere appbytteren. ⌘Tab styres av macOS.");
}

TEST_F(SwitcherTest, ReapplyingAHealthyTapChangesNothing) {
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(s.access().running());
    int messages = 0;
    // Connected after the launch, so start-up messages are not counted. Counting signals also
    // catches a change away from the text and back again, which comparing the text afterwards
    // would miss.
    QObject::connect(&s.access(), &SwitcherAccess::messageChanged, &s, [&] { ++messages; });
    s.access().refreshAccess();
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(s.access().running());
}

TEST_F(SwitcherTest, TurningOnWithoutPermissionPromptsThenStartsAfterTheGrant) {
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    const Instant start = runtime.now();
    s.access().setSwitcherEnabled(true);
    // The wish is stored at once, although the switcher cannot run before the grant.
    EXPECT_EQ(defaults.boolean("switcher.enabled"), true);
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 1);
    // The preference step runs after the request.
    EXPECT_EQ(s.access().message(), "Gi Ovinta tilgang til Tilgjengelighet for å bruke ⌘Tab.");
    EXPECT_TRUE(s.access().polling());

    // The advances are worked out from start, so they land at 2500, 2999 and 3000 ms whatever time
    // the calls between them took. Trust given at 2.5 s starts nothing by itself; the poll at 3 s
    // finds it.
    runtime.advance(start + 2500ms - runtime.now());
    mac.desktop().setAccessibilityTrusted(true);
    EXPECT_FALSE(s.access().running());
    runtime.advance(start + 2999ms - runtime.now());
    EXPECT_FALSE(s.access().running());
    runtime.advance(start + 3000ms - runtime.now());
    EXPECT_TRUE(s.access().running());
    EXPECT_EQ(s.access().message(), "Ovinta tar imot ⌘Tab og ⇧⌘Tab.");
    EXPECT_FALSE(s.access().polling());
}

TEST_F(SwitcherTest, ASecondRequestLeavesOnePollRunning) {
    enableStored();
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    s.access().requestAccess();
    EXPECT_EQ(s.access().message(), "Venter på Tilgjengelighet.");
    // The second request falls half a second after the first, so a first poll that was left alive
    // would run out of step with the new one and could activate the automations once more.
    runtime.advance(500ms);
    s.access().requestAccess();
    int refreshes = 0;
    QObject::connect(&s.access(), &SwitcherAccess::trustedChanged, &s, [&] { ++refreshes; });
    // Polls of both tasks would read trust twice a second; one task reads it once.
    runtime.advance(2000ms);
    EXPECT_EQ(refreshes, 0);  // polling reads trust without publishing it while untrusted
    mac.desktop().setAccessibilityTrusted(true);
    runtime.advance(1000ms);
    EXPECT_TRUE(s.access().running());
    EXPECT_EQ(journal.count("automations.activate"), 2);  // start-up, then exactly one grant
}

TEST_F(SwitcherTest, RevokedPermissionIsNoticedWhenTheAppBecomesActive) {
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(s.access().running());
    mac.desktop().setAccessibilityTrusted(false);
    // Nothing has reacted to the lost trust until this call, which reads it again. The empty tap
    // list below shows that the tap is removed and not just reported as stopped.
    s.applicationDidBecomeActive();
    EXPECT_FALSE(s.access().running());
    EXPECT_FALSE(s.access().trusted());
    EXPECT_EQ(s.access().message(), "Gi Ovinta tilgang til Tilgjengelighet for å bruke ⌘Tab.");
    EXPECT_TRUE(taps().empty());
}

// --- Tap failure and recovery ---

TEST_F(SwitcherTest, TimeoutRecoveryAtMostOncePerTenSeconds) {
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(s.access().running());
    // The first timeout of the run is repaired silently.
    timeOutTap();
    EXPECT_TRUE(s.access().running());
    EXPECT_EQ(s.access().message(), "Ovinta tar imot ⌘Tab og ⇧⌘Tab.");
    EXPECT_EQ(systemLog.lines().count("no.ovinta.Ovinta [Switcher] Shortcut filter stopped, timeout: true"), 1);
    // A second one 5 s later is not.
    runtime.advance(5s);
    // The last repair is only 5 s old, inside the ten-second limit, so this timeout switches the
    // switcher off instead.
    timeOutTap();
    EXPECT_FALSE(s.access().running());
    EXPECT_EQ(s.access().message(), "macOS stoppet tastaturfilteret. ⌘Tab styres av macOS.");
    // One and not two: the repaired timeout did not tell the automations that the keyboard had
    // stopped.
    EXPECT_EQ(journal.count("automations.keyboardStopped"), 1);
}

TEST_F(SwitcherTest, RecoveryWindowBoundary) {
    struct Case {
        Duration after;
        bool recovers;
    };
    // The limit is exclusive: exactly 10 s after the last repair is still too early, and one
    // millisecond more is enough.
    const Case cases[] = {{10s, false}, {10001ms, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(reportMs(c.after));
        enableStored();
        Switcher& s = launch();
        timeOutTap();
        ASSERT_TRUE(s.access().running());
        ASSERT_TRUE(s.access().lastRecovery());
        const Instant recovered = *s.access().lastRecovery();
        // Counted from the recorded repair and not from the current time, so that the notice lands
        // exactly on the boundary.
        runtime.advance(recovered + c.after - runtime.now());
        s.tap().onDisabled(true);  // the timeout notice at exactly this instant
        EXPECT_EQ(s.access().running(), c.recovers);
    }
}

TEST_F(SwitcherTest, FailuresThatNeverRecover) {
    struct Case {
        const char* name;
        bool timedOut;
        bool trusted;
    };
    // Each row breaks one condition of a repair and keeps the other. Both are first failures after
    // a launch, so the ten-second limit cannot be what refuses them.
    const Case cases[] = {{"not a timeout", false, true}, {"untrusted", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enableStored();
        Switcher& s = launch();
        ASSERT_TRUE(s.access().running());
        mac.desktop().setAccessibilityTrusted(c.trusted);
        s.tap().onDisabled(c.timedOut);
        EXPECT_FALSE(s.access().running());
        EXPECT_EQ(s.access().message(), "macOS stoppet tastaturfilteret. ⌘Tab styres av macOS.");
        EXPECT_FALSE(s.access().lastRecovery());
        // The next round launches before it sets its own trust, so trust must be back by then or
        // its running check fails.
        mac.desktop().setAccessibilityTrusted(true);
    }
}

TEST_F(SwitcherTest, TapFailureClearsTheTakeover) {
    defaults.set("launcher.spotlight", true);
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(launcher->spotlightActive());
    mac.desktop().setAccessibilityTrusted(false);
    s.tap().onDisabled(false);
    EXPECT_FALSE(launcher->spotlightActive());
}

// Turning the switcher off stops the tap; the key-only tap the rules need cannot be made, so the
// tap reports that from inside stop(), and the failure handler releases the switcher again
// while the first release is still running.
TEST_F(SwitcherTest, FailureReportedFromInsideStopIsSafe) {
    enableStored();
    Switcher& s = launch();
    // The global rule is what makes the switcher ask for a key-only tap when it is turned off.
    // Without it, stop() would have no tap to fail on.
    automations->save(keyboardRule(KeyBinding::Scope::global));
    ASSERT_TRUE(s.access().running());
    // Creation is blocked only now, because the launch needed a working tap. The clearing below
    // limits the count to what the switch-off causes.
    events.setCreationFails(EventTapLevel::session, true);
    events.setCreationFails(EventTapLevel::hid, true);
    journal.events.clear();

    s.access().setSwitcherEnabled(false);
    EXPECT_FALSE(s.access().running());
    EXPECT_TRUE(taps().empty());
    // The nested release must not report the stop a second time.
    EXPECT_EQ(journal.count("automations.keyboardStopped"), 1);
    // The switcher's message gives the user's own choice, while the failure is shown only as the
    // rules' keyboard error.
    EXPECT_EQ(s.access().message(), "⌘Tab styres av macOS.");
    EXPECT_EQ(automations->keyboardError(), "macOS stoppet tastaturfilteret. Start reglene på nytt.");
    EXPECT_EQ(systemLog.lines().count("no.ovinta.Ovinta [Switcher] Shortcut filter stopped, timeout: false"), 1);

    // It recovers normally once taps can be made again.
    events.setCreationFails(EventTapLevel::session, false);
    events.setCreationFails(EventTapLevel::hid, false);
    s.access().setSwitcherEnabled(true);
    EXPECT_TRUE(s.access().running());
}

// --- Rule shortcuts to the tap ---

TEST_F(SwitcherTest, UpdateBindingsTable) {
    struct Case {
        const char* name;
        std::vector<RuleShortcut> rules;
        bool trusted;
        bool takeover;
        bool interrupted;
        bool answer;
        bool keyOnly;  // a key-only tap serves the bindings
        bool spotlightActive;
    };
    // Each rule is built once and copied into the rows, so the copies share its UUID and can be
    // compared with what the switcher holds.
    const auto panelRule = rule(KeyBinding::Scope::panel);
    const auto globalRule = rule(KeyBinding::Scope::global);
    // The answer is false when something needs a tap and cannot have one. Panel rules need none,
    // so they pass without trust; a takeover needs one even with an empty rule list. During an
    // interruption only the empty list passes.
    const Case cases[] = {
        {"interrupted, no rules", {}, true, false, true, true, false, false},
        {"interrupted, rules", {globalRule}, true, false, true, false, false, false},
        {"untrusted, panel rules only", {panelRule}, false, false, false, true, false, false},
        {"untrusted, one global rule", {panelRule, globalRule}, false, false, false, false, false, false},
        {"trusted, one global rule", {globalRule}, true, false, false, true, true, false},
        {"takeover while untrusted", {}, false, true, false, false, false, false},
        {"takeover while trusted", {}, true, true, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.set("launcher.spotlight", c.takeover);
        mac.desktop().setAccessibilityTrusted(c.trusted);
        Switcher& s = launch();
        if (c.interrupted) {
            mac.desktop().lockScreen();
            runtime.runUntilIdle();
        }
        ASSERT_TRUE(automations->updateBindings);
        EXPECT_EQ(automations->updateBindings(c.rules), c.answer);
        // The rules are kept even when the answer is false, so a refusal does not lose them.
        EXPECT_EQ(s.ruleShortcuts(), c.rules);
        EXPECT_EQ(keyOnlyTap(), c.keyOnly);
        EXPECT_EQ(launcher->spotlightActive(), c.spotlightActive);
        if (c.interrupted) {
            mac.desktop().unlockScreen();
            runtime.runUntilIdle();
        }
    }
}

TEST_F(SwitcherTest, GlobalRuleWithoutTrustReportsTheKeyboardError) {
    mac.desktop().setAccessibilityTrusted(false);
    launch();
    // This is the table's untrusted state with a global rule, reached by saving a rule instead of
    // calling updateBindings directly.
    automations->save(keyboardRule(KeyBinding::Scope::global));
    EXPECT_EQ(automations->keyboardError(),
              "Globale snarveier er ikke aktive. Kontroller Tilgjengelighet under Oppførsel.");
}

TEST_F(SwitcherTest, TurningTheSwitcherOffKeepsGlobalRules) {
    enableStored();
    Switcher& s = launch();
    automations->save(keyboardRule(KeyBinding::Scope::global));
    // Turning off swaps the switching tap for a key-only one, so ⌘Tab goes back to macOS while the
    // rule's shortcut keeps working.
    s.access().setSwitcherEnabled(false);
    EXPECT_FALSE(s.access().running());
    EXPECT_FALSE(switchingTap());
    EXPECT_TRUE(keyOnlyTap());
}

}  // namespace
}  // namespace ovinta::test
