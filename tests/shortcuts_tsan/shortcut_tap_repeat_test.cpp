/*
 * Checks when a held Tab or arrow repeats, on virtual time, so that each limit can be tested to
 * the millisecond. A key event is decided on the tap thread, runUntilIdle delivers its first
 * action on the main thread, and advancing the clock then lets the repeats come due. The tests
 * read the recorded actions and delivery times side by side and compare them as offsets from the
 * key down.
 */
#include "tap_fixture.h"

using namespace std::chrono_literals;

namespace ovinta {
namespace {

using Action = ShortcutFilter::Action;
using test::lcmd;
using test::TapTest;

class ShortcutTapRepeat : public TapTest {
protected:
    // The system's own pace, 300 ms and then every 50 ms, is kept apart from the custom Tab values
    // so that a test can tell which of the two was used.
    void SetUp() override {
        events.setKeyRepeat(0.3, 0.05);
        ASSERT_TRUE(tap.start());
    }
    // Call this before the key goes down: a hold takes its delay and rate from the settings when
    // it begins.
    void custom(double delayMs, double stepsPerSecond) {
        defaults.set("navigation.tabRepeat", "Egendefinert");
        defaults.set("navigation.tabDelayMS", delayMs);
        defaults.set("navigation.tabStepsPerSecond", stepsPerSecond);
    }
    // The repeated steps so far, as offsets from `start`.
    std::vector<Duration> repeats(Instant start) const {
        // Entry i of both vectors must belong to the same delivery. Clear them together, and don't
        // use drain() before this, since it empties only actions and would shift the pairs.
        std::vector<Duration> r;
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i].kind == Action::Kind::repeatedStep) r.push_back(deliveredAt[i] - start);
        return r;
    }
};

TEST_F(ShortcutTapRepeat, CustomDelayIsClampedAndTimedFromTheKeyDown) {
    // A stored 100 ms is raised to 150 ms and a stored 5000 ms is lowered to 1500 ms.
    for (double stored : {100.0, 5000.0}) {
        SCOPED_TRACE(stored);
        custom(stored, 12);
        actions.clear();
        deliveredAt.clear();
        commandDown();
        Instant start = runtime.now();
        tabDown();
        runtime.runUntilIdle();
        Duration expected = stored < 150 ? 150ms : 1500ms;
        runtime.advance(expected - 1ms);
        EXPECT_TRUE(repeats(start).empty());
        runtime.advance(1ms);
        EXPECT_EQ(repeats(start), (std::vector<Duration>{expected}));
        EXPECT_EQ(actions.back(), Action::repeatedStep(1));
        // A repeated step has no key press of its own, so it arrives without a press time.
        EXPECT_EQ(pressedAt.back(), std::nullopt);
        tabUp();
        commandUp();
        runtime.advance(2s);
    }
}

TEST_F(ShortcutTapRepeat, StepsPerSecondSetTheInterval) {
    // 60 steps a second is held to 30, about 33.3 ms apart, and 0.5 is raised to 1, a full second
    // apart.
    for (auto [stored, interval] : {std::pair{60.0, 1.0 / 30}, std::pair{0.5, 1.0}}) {
        SCOPED_TRACE(stored);
        custom(500, stored);
        actions.clear();
        deliveredAt.clear();
        commandDown();
        Instant start = runtime.now();
        tabDown();
        runtime.runUntilIdle();
        // Long enough for the second repeat but not a third: at 30 a second they fall at 500 and
        // 533.3 ms, the window ends at 534.3 ms and the third would come at 566.7 ms.
        runtime.advance(500ms + fromSeconds(interval) + 1ms);
        auto r = repeats(start);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_NEAR(milliseconds(r[1] - r[0]), interval * 1000, 0.01);
        tabUp();
        commandUp();
        runtime.advance(3s);
    }
}

TEST_F(ShortcutTapRepeat, TheFirstRepeatIsTimedFromTheKeyDownEvenWhenTheDeliveryIsLate) {
    custom(200, 10);
    commandDown();
    Instant start = runtime.now();
    tabDown();
    // The main thread gets to the delivery 40 ms after the key went down.
    runtime.executor.virtualClock().set(start + 40ms);
    runtime.runUntilIdle();
    ASSERT_EQ(actions, (std::vector{Action::cycle(1)}));
    EXPECT_EQ(pressedAt[0], start);
    // 40 + 159 = 199 ms after the key down, one short of the delay. Counted from the late
    // delivery, the first repeat would come at 240 ms instead.
    runtime.advance(159ms);
    EXPECT_TRUE(repeats(start).empty());
    runtime.advance(1ms);
    EXPECT_EQ(repeats(start), (std::vector<Duration>{200ms}));
}

TEST_F(ShortcutTapRepeat, AStallOfTheMainThreadGivesExactlyOneStep) {
    custom(150, 20);
    commandDown();
    Instant start = runtime.now();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(150ms);
    ASSERT_EQ(repeats(start).size(), 1u);
    // Jumps from 150 to 650 ms without running anything on the way. At 50 ms a step, ten were due
    // by then; one is delivered, and the next follows a full interval later, at 700 ms.
    runtime.executor.virtualClock().set(runtime.now() + 500ms);
    runtime.runUntilIdle();
    EXPECT_EQ(repeats(start), (std::vector<Duration>{150ms, 650ms}));
    runtime.advance(50ms);
    EXPECT_EQ(repeats(start), (std::vector<Duration>{150ms, 650ms, 700ms}));
}

TEST_F(ShortcutTapRepeat, ReleasingBeforeTheDelayGivesNoStep) {
    custom(300, 12);
    commandDown();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(200ms);
    tabUp();
    runtime.advance(2s);
    EXPECT_EQ(actions, (std::vector{Action::cycle(1)}));
}

TEST_F(ShortcutTapRepeat, ShiftTurnsTheRepeatedStep) {
    custom(150, 10);
    commandDown();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(150ms);
    // The direction is looked up at each step, not fixed when the hold begins: the step at 150 ms
    // goes forward, the one at 250 ms back.
    inject(InputEvent::flagsChanged(KeyCode::leftShift, lcmd | EventFlags::shift));
    runtime.advance(100ms);
    EXPECT_EQ(actions, (std::vector{Action::cycle(1), Action::repeatedStep(1), Action::repeatedStep(-1)}));
}

TEST_F(ShortcutTapRepeat, OffGivesOneTabStepWhileArrowsFollowTheSystem) {
    defaults.set("navigation.tabRepeat", "Av");
    commandDown();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(2s);
    EXPECT_EQ(actions, (std::vector{Action::cycle(1)}));
    tabUp();
    // An arrow in the same session repeats at the system's pace: 300 ms, then every 50 ms.
    actions.clear();
    deliveredAt.clear();
    Instant start = runtime.now();
    inject(InputEvent::keyDown(KeyCode::rightArrow, lcmd));
    runtime.runUntilIdle();
    runtime.advance(350ms);
    EXPECT_EQ(repeats(start), (std::vector<Duration>{300ms, 350ms}));
    inject(InputEvent::keyUp(KeyCode::rightArrow, lcmd));
    runtime.advance(1s);
    // Still the same two after another second, so the key up ended the hold.
    EXPECT_EQ(repeats(start).size(), 2u);

    // The session is still held by Command; the new setting counts from the next arrow press,
    // which gives one step in two seconds.
    defaults.set("navigation.repeatArrows", false);
    actions.clear();
    inject(InputEvent::keyDown(KeyCode::leftArrow, lcmd));
    runtime.runUntilIdle();
    runtime.advance(2s);
    EXPECT_EQ(actions, (std::vector{Action::arrow(-1)}));
}

TEST_F(ShortcutTapRepeat, SettingsAreReadAnewForEveryHold) {
    custom(150, 10);
    commandDown();
    Instant first = runtime.now();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(150ms);
    EXPECT_EQ(repeats(first).size(), 1u);
    tabUp();
    // Changed between two holds of one session, with Command down throughout; the second hold
    // waits 400 ms, not 150.
    custom(400, 10);
    actions.clear();
    deliveredAt.clear();
    Instant second = runtime.now();
    tabDown();
    runtime.runUntilIdle();
    runtime.advance(400ms);
    EXPECT_EQ(repeats(second), (std::vector<Duration>{400ms}));
}

TEST_F(ShortcutTapRepeat, RecordingEndingTheSessionOrStoppingCancelsTheRepeat) {
    custom(150, 10);
    commandDown();
    tabDown();
    runtime.runUntilIdle();
    tap.setRecording(true);
    runtime.advance(1s);
    // The one action is the first Tab step. Tab is still down, so without the cancel the repeats
    // would have begun at 150 ms.
    EXPECT_EQ(actions.size(), 1u);
    tap.setRecording(false);
    tabUp();
    tabDown();
    runtime.runUntilIdle();
    tap.endSession();
    runtime.advance(1s);
    // The second Tab press added its own step and nothing more, because the session ended before
    // its delay had passed.
    EXPECT_EQ(actions.size(), 2u);
}

}  // namespace
}  // namespace ovinta
