/*
 * Checks the life of the tap: which form is installed for which bindings, what passes or is
 * swallowed, and what still reaches the callbacks when the tap changes in between. inject()
 * returns once the tap thread has decided, but the resulting action waits until the main thread
 * runs in drain() or runUntilIdle(). Many tests use that gap: they stop, reinstall, yield or
 * disable the tap after the decision and before the delivery, and expect the waiting action to be
 * dropped. The last group calls back into the tap from its own callbacks.
 */
#include "tap_fixture.h"

#include "platform/event_run_loop.h"

#include <QUuid>

#include <thread>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

using Action = ShortcutFilter::Action;
using test::lcmd;
using test::TapTest;
namespace F = EventFlags;

// Each call makes a new id, so two rules on the same key can be told apart by the action they
// give.
RuleShortcut globalRule(std::int64_t key = 40, std::uint64_t modifiers = F::control | F::option) {
    return {QUuid::createUuid(), KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{key, "K"}, modifiers}};
}
RuleShortcut panelRule(std::int64_t key = 40) {
    return {QUuid::createUuid(), KeyBinding{KeyBinding::Scope::panel, ShortcutOptions::Key{key, "K"}, F::command}};
}

class ShortcutTapForms : public TapTest {
protected:
    // Without a level, no tap may exist and the mask is not looked at.
    void expectForm(std::optional<EventTapLevel> level, EventMask mask) {
        auto taps = events.taps();
        if (!level) {
            EXPECT_TRUE(taps.empty());
            EXPECT_FALSE(tap.level());
            return;
        }
        // Exactly one: a change of form has to replace the old tap, or both would see the same
        // key.
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0].level, *level);
        EXPECT_EQ(taps[0].mask, mask);
        EXPECT_TRUE(taps[0].enabled);
        EXPECT_TRUE(taps[0].scheduled);
    }
};

// In the CGEventType numbers of macOS, 0xC00 is bits 10 and 11, key down and key up. The switching
// mask adds bit 12 for modifier changes and the press, release and drag bits of the left, right
// and other buttons: 1 to 4, 6, 7 and 25 to 27. Bit 5, plain mouse movement, is left out.
TEST_F(ShortcutTapForms, MasksOfTheTwoForms) {
    EXPECT_EQ(ShortcutTap::keyOnlyMask, 0xC00u);
    EXPECT_EQ(ShortcutTap::switchingMask, 0xE001CDEu);
}

TEST_F(ShortcutTapForms, FormsFollowTheBindingsAndNeverDowngradeASwitchingTap) {
    expectForm(std::nullopt, 0);
    // A global rule alone: a key-only tap at the session level.
    EXPECT_TRUE(tap.setBindings({globalRule()}, false));
    expectForm(EventTapLevel::session, 0xC00);
    EXPECT_FALSE(tap.isSwitching());
    // It does not see modifier changes or the mouse.
    events.clearHistory();
    commandDown();
    inject(InputEvent::mouse(InputEventType::leftMouseDown, {10, 10}));
    // Passes because the only binding is on another key; with this form installed, Command-Tab
    // stays with the system.
    EXPECT_TRUE(tabDown());
    EXPECT_TRUE(drain().empty());
    // Panel rules alone need no tap.
    EXPECT_TRUE(tap.setBindings({panelRule()}, false));
    expectForm(std::nullopt, 0);
    // The takeover needs one.
    EXPECT_TRUE(tap.setBindings({}, true));
    expectForm(EventTapLevel::session, 0xC00);

    EXPECT_TRUE(tap.start());
    expectForm(EventTapLevel::hid, 0xE001CDE);
    EXPECT_TRUE(tap.isSwitching());
    // Fewer or no bindings must not replace the tap while switching is on, as the key-only form
    // would miss the release of Command.
    EXPECT_TRUE(tap.setBindings({globalRule()}, false));
    expectForm(EventTapLevel::hid, 0xE001CDE);
    EXPECT_TRUE(tap.setBindings({}, false));
    expectForm(EventTapLevel::hid, 0xE001CDE);

    // stop() keeps a key-only tap for global shortcuts, and removes it without them.
    tap.setBindings({globalRule()}, false);
    tap.stop();
    expectForm(EventTapLevel::session, 0xC00);
    EXPECT_TRUE(tap.start());
    tap.setBindings({}, false);
    tap.stop();
    expectForm(std::nullopt, 0);

    tap.setBindings({globalRule()}, false);
    // Unlike stop(), this removes the tap even though a global rule is still bound.
    tap.shutDown();
    expectForm(std::nullopt, 0);
    // Changes and removals that were asked for are not reported as the tap being disabled.
    EXPECT_TRUE(disabled.empty());
}

TEST_F(ShortcutTapForms, GlobalRulesActThroughTheKeyOnlyTapAndPanelRulesComeFirst) {
    RuleShortcut global = globalRule(40, F::command);
    RuleShortcut panel = panelRule(40);
    // Both rules sit on Command and key 40. With no session open the panel rule does not apply and
    // the global one acts; once Command-Tab has opened a session, the same key gives the panel
    // rule's id.
    tap.setBindings({global, panel}, false);
    EXPECT_FALSE(inject(InputEvent::keyDown(40, lcmd)));
    EXPECT_EQ(drain(), (std::vector{Action::automation(global.id)}));
    tap.start();
    commandDown();
    tabDown();
    tabUp();
    EXPECT_FALSE(inject(InputEvent::keyDown(40, lcmd)));
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1), Action::automation(panel.id)}));
}

TEST_F(ShortcutTapForms, AFailedHIDLevelFallsBackToTheSessionLevelAndStillWorks) {
    events.setCreationFails(EventTapLevel::hid, true);
    ASSERT_TRUE(tap.start());
    // The mask stays that of switching; only the level differs from a normal start.
    expectForm(EventTapLevel::session, 0xE001CDE);
    EXPECT_TRUE(tap.isSwitching());
    commandDown();
    EXPECT_FALSE(tabDown());
    EXPECT_FALSE(tabUp());
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1)}));
}

TEST_F(ShortcutTapForms, NoLevelLeavesNothingInstalled) {
    events.setCreationFails(EventTapLevel::hid, true);
    events.setCreationFails(EventTapLevel::session, true);
    EXPECT_FALSE(tap.start());
    // The key-only form fails as well, since it too needs the session level, and the caller learns
    // of it from the return value.
    EXPECT_FALSE(tap.setBindings({globalRule()}, false));
    expectForm(std::nullopt, 0);
    EXPECT_FALSE(tap.isSwitching());
}

// Wraps the simulated system to see where the callback runs.
class WatchedSystem : public EventSystem {
public:
    explicit WatchedSystem(SimEventSystem& inner) : inner_(inner) {}
    std::unique_ptr<EventTap> createTap(EventTapLevel level, EventMask mask, EventTapCallback callback) override {
        // The callback holds a pointer to this object, so the object must outlive every tap made
        // through it. It notes the loop and the thread before passing the event on, and returns
        // the tap's decision unchanged.
        return inner_.createTap(level, mask, [this, callback](const InputEvent& e) {
            EventRunLoop* loop = EventRunLoop::current();
            loopName = loop ? loop->name() : QString();
            thread = std::this_thread::get_id();
            return callback(e);
        });
    }
    bool isISOKeyboard() const override { return inner_.isISOKeyboard(); }
    double keyRepeatDelay() const override { return inner_.keyRepeatDelay(); }
    double keyRepeatInterval() const override { return inner_.keyRepeatInterval(); }

    // Written on the tap thread, read by the test after inject() returned (which waited for it).
    QString loopName;
    std::thread::id thread;

private:
    SimEventSystem& inner_;
};

TEST_F(TapTest, DecidesOnItsOwnThreadAndDeliversOnTheMainThread) {
    WatchedSystem watched(events);
    // Declared after watched, so it is destroyed first. The fixture's own tap is never started
    // here and takes no part.
    ShortcutTap own(watched, defaults);
    // Starts as the id of no thread, so the last check also fails if onAction was never called.
    std::thread::id deliveredOn;
    own.onAction = [&](const Action&, std::optional<Instant>) { deliveredOn = std::this_thread::get_id(); };
    ASSERT_TRUE(own.start());
    commandDown();
    tabDown();
    EXPECT_EQ(watched.loopName, QStringLiteral("Ovinta shortcuts"));
    EXPECT_NE(watched.thread, std::this_thread::get_id());
    runtime.runUntilIdle();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(TapTest, CommandTabIsSwallowedAndTheModifierChangePasses) {
    tap.start();
    // Virtual time stands still until the clock is moved, so the Tab press must carry exactly this
    // instant.
    Instant t0 = runtime.now();
    EXPECT_TRUE(inject(InputEvent::flagsChanged(KeyCode::leftCommand, lcmd)));
    EXPECT_FALSE(tabDown());
    EXPECT_FALSE(tabUp());
    EXPECT_TRUE(tap.showing());
    EXPECT_TRUE(tap.commandHeld());
    EXPECT_TRUE(inject(InputEvent::flagsChanged(KeyCode::leftCommand, 0)));
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1), Action::chooseOnRelease()}));
    EXPECT_EQ(pressedAt[0], t0);
    EXPECT_FALSE(tap.showing());
    auto h = events.history();
    ASSERT_EQ(h.size(), 4u);
    // In the order injected: Command down, Tab down, Tab up, Command up. Applications must see
    // both modifier changes, or they would believe Command to be still held.
    EXPECT_EQ((std::vector<bool>{h[0].passed, h[1].passed, h[2].passed, h[3].passed}),
              (std::vector<bool>{true, false, false, true}));
}

TEST_F(TapTest, AnActionDecidedBeforeAnUninstallIsNotDelivered) {
    tap.start();
    commandDown();
    tabDown();
    // The step is already decided and waiting for the main thread; removing the tap has to make it
    // void.
    tap.stop();
    EXPECT_TRUE(drain().empty());
}

TEST_F(TapTest, AnActionDecidedBeforeAReinstallIsNotDelivered) {
    tap.start();
    commandDown();
    tabDown();
    tap.stop();
    // A tap is installed again when the old step comes up for delivery, so checking merely that
    // one exists would let it through.
    ASSERT_TRUE(tap.start());
    EXPECT_TRUE(drain().empty());
    // The new installation works and starts from a fresh session.
    EXPECT_FALSE(tap.showing());
    // Opens a session without a new Command press, because the key event carries the Command flag
    // itself.
    tabDown();
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1)}));
}

TEST_F(TapTest, YieldingToTheSystemDropsActionsOnTheirWayAndPassesUntilCommandIsReleased) {
    tap.start();
    commandDown();
    tabDown();
    tabUp();
    // The session is open and held by Command, so there is something to hand over, and the step
    // still waiting is dropped with it.
    EXPECT_TRUE(tap.yieldToSystem());
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(tap.showing());
    EXPECT_TRUE(tabDown());
    EXPECT_TRUE(tabUp());
    EXPECT_TRUE(inject(InputEvent::keyDown(KeyCode::escape, lcmd)));
    EXPECT_TRUE(inject(InputEvent::keyUp(KeyCode::escape, lcmd)));
    // Ends the yielding. The next Command-Tab below is swallowed again.
    commandUp();
    EXPECT_TRUE(drain().empty());
    // Nothing left to hand over.
    EXPECT_FALSE(tap.yieldToSystem());
    commandDown();
    EXPECT_FALSE(tabDown());
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1)}));
}

TEST_F(TapTest, YieldingNeedsAShowingSessionHeldByCommand) {
    tap.start();
    // Refused for lack of a session. The second refusal below has one, but Command has been
    // released, and that session stays open.
    EXPECT_FALSE(tap.yieldToSystem());
    tap.setSelectOnRelease(false);
    commandDown();
    tabDown();
    tabUp();
    commandUp();
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1), Action::release()}));
    EXPECT_FALSE(tap.yieldToSystem());
    EXPECT_TRUE(tap.showing());
}

TEST_F(TapTest, TimeoutAndUserInputReachOnDisabled) {
    tap.start();
    // The time-out strikes at the next injected event, here the press of Command.
    events.timeOutNextEvent();
    commandDown();
    runtime.runUntilIdle();
    // True stands for a time-out, false for a disable by user input.
    EXPECT_EQ(disabled, (std::vector<bool>{true}));
    EXPECT_FALSE(tap.isSwitching());
    // Disabled, it lets everything pass and nothing it decided earlier is delivered.
    EXPECT_TRUE(tabDown());
    EXPECT_TRUE(drain().empty());

    // A disabled tap doesn't come back by itself; start() installs it anew.
    ASSERT_TRUE(tap.start());
    events.disableTapsByUserInput();
    runtime.runUntilIdle();
    EXPECT_EQ(disabled, (std::vector<bool>{true, false}));
}

TEST_F(TapTest, ADisableNoticeOfAnEarlierInstallationIsIgnored) {
    tap.start();
    events.timeOutNextEvent();
    commandDown();
    // The notice is on its way to the main thread when the tap is installed anew.
    tap.stop();
    ASSERT_TRUE(tap.start());
    runtime.runUntilIdle();
    // If the old notice were taken for the new installation, a working tap would be reported as
    // disabled and switching would end.
    EXPECT_TRUE(disabled.empty());
    EXPECT_TRUE(tap.isSwitching());
}

TEST_F(TapTest, ADisabledTapDropsActionsItDecidedBeforeBeingDisabled) {
    tap.start();
    commandDown();
    tabDown();
    events.disableTapsByUserInput();
    // One run of the main thread handles both the waiting step and the notice: the step is
    // dropped, the notice delivered.
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(disabled, (std::vector<bool>{false}));
}

TEST_F(TapTest, RecordingLetsEverythingPass) {
    tap.start();
    tap.setRecording(true);
    commandDown();
    EXPECT_TRUE(tabDown());
    EXPECT_TRUE(tabUp());
    EXPECT_TRUE(drain().empty());
    tap.setRecording(false);
    // Command went down while recording, yet Tab opens a session at once.
    EXPECT_FALSE(tabDown());
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1)}));
}

TEST_F(TapTest, ConfirmingQuitSwallowsOnlyCommandTabAndCommandQ) {
    tap.start();
    commandDown();
    tabDown();
    tabUp();
    drain();
    tap.setConfirmingQuit(true);
    EXPECT_TRUE(tap.confirmingQuit());
    EXPECT_FALSE(tabDown());
    EXPECT_FALSE(tabUp());
    EXPECT_FALSE(inject(InputEvent::keyDown(KeyCode::q, lcmd)));
    EXPECT_FALSE(inject(InputEvent::keyUp(KeyCode::q, lcmd)));
    // Return has to get through even with Command held, and Q alone is not Command-Q.
    EXPECT_TRUE(inject(InputEvent::keyDown(KeyCode::returnKey, lcmd)));
    EXPECT_TRUE(inject(InputEvent::keyDown(KeyCode::q, 0)));
    commandUp();
    // Releasing Command would otherwise choose the selected window, as select-on-release is on by
    // default.
    EXPECT_TRUE(drain().empty());
}

TEST_F(TapTest, KeepOpenHoldsTheSessionWithoutCommandAndEndSessionEndsIt) {
    tap.start();
    tap.keepOpen();
    EXPECT_TRUE(tap.showing());
    EXPECT_FALSE(tap.commandHeld());
    // Pressing and releasing Command must not choose here, because Command isn't what holds this
    // session open.
    commandDown();
    commandUp();
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(tap.showing());
    // The arrow needs no modifier while the session is open; after endSession() the same key
    // passes.
    EXPECT_FALSE(inject(InputEvent::keyDown(KeyCode::rightArrow)));
    EXPECT_EQ(drain(), (std::vector{Action::arrow(1)}));
    tap.endSession();
    EXPECT_FALSE(tap.showing());
    EXPECT_TRUE(inject(InputEvent::keyDown(KeyCode::rightArrow)));
}

TEST_F(TapTest, OptionsCarryTheKeyboardType) {
    // Set before the options and the start, so that the section key is taken as the ISO key that
    // steps backwards.
    events.setISOKeyboard(true);
    tap.setOptions(ShortcutOptions{});
    tap.start();
    commandDown();
    tabDown();
    EXPECT_FALSE(inject(InputEvent::keyDown(KeyCode::section, lcmd)));
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1), Action::extra(-1)}));
}

// --- Callbacks that re-enter the tap ---------------------------------------------------------

TEST_F(TapTest, OnDisabledMayShutTheTapDownFromInsideStop) {
    tap.start();
    tap.setBindings({globalRule()}, false);
    // With a global rule bound, stop() tries to put a key-only tap in place of the switching one.
    // That now fails, and onDisabled is called before stop() returns.
    events.setCreationFails(EventTapLevel::session, true);
    tap.onDisabled = [this](bool timeout) {
        disabled.push_back(timeout);
        tap.shutDown();
    };
    tap.stop();
    // Once only: the shutDown() inside the callback must not report again, and stop() must cope
    // with finding everything gone when the callback returns.
    EXPECT_EQ(disabled, (std::vector<bool>{false}));
    EXPECT_TRUE(events.taps().empty());
}

TEST_F(TapTest, OnDisabledMayReinstallTheTap) {
    tap.start();
    tap.onDisabled = [this](bool timeout) {
        disabled.push_back(timeout);
        // Replaces the installation whose notice is being handled. The notice must not then be
        // applied to the new one.
        tap.stop();
        tap.start();
    };
    events.timeOutNextEvent();
    commandDown();
    runtime.runUntilIdle();
    EXPECT_EQ(disabled, (std::vector<bool>{true}));
    EXPECT_TRUE(tap.isSwitching());
    commandDown();
    tabDown();
    EXPECT_EQ(drain(), (std::vector{Action::cycle(1)}));
}

TEST_F(TapTest, OnActionMayStopTheTapAndLaterDeliveriesAreDropped) {
    tap.start();
    int calls = 0;
    tap.onAction = [&](const Action&, std::optional<Instant>) {
        ++calls;
        // The later right arrow has been decided by now and waits behind this action. Stopping
        // here drops it, so calls stays at 1.
        tap.stop();
    };
    commandDown();
    tabDown();
    tabUp();
    inject(InputEvent::keyDown(KeyCode::rightArrow, lcmd));
    runtime.runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events.taps().empty());
}

}  // namespace
}  // namespace ovinta
