/*
 * Injects input events into a simulated event system and checks which taps see them and whether
 * they reach the front application. The test thread calls inject(), while a tap's callback runs on
 * the thread of the loop it is scheduled on, and its answer decides whether the event goes on.
 * HID-level taps are asked before session-level ones. A tap takes part only while it is enabled,
 * scheduled on a running loop and not invalidated; otherwise events pass it by.
 */
#include "platform/sim/sim_event_system.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace ovinta {
namespace {

// A tap running on a thread of its own, answering with `swallow` and noting what it saw.
struct RunningTap {
    // The order of the steps matters: create the tap, start its thread, wait until it is
    // scheduled, then enable it. When the constructor returns, the tap is ready, so a test can
    // inject at once.
    RunningTap(SimEventSystem& events, EventTapLevel level, EventMask mask, std::function<bool(const InputEvent&)> swallow)
        : loop("test tap") {
        // The callback captures this, so the object must stay at one address for as long as the
        // tap can call it.
        tap = events.createTap(level, mask, [this, swallow](const InputEvent& e) {
            seen.push_back(e.type);
            onLoop = EventRunLoop::current() == &loop;
            return swallow(e);
        });
        // A refused tap leaves the pointer null and starts no thread; the destructor checks for
        // both.
        if (!tap) return;
        // Scheduling and unscheduling both happen on the loop's own thread, the latter once run()
        // has returned after stop().
        thread = std::thread([this] {
            tap->schedule(loop);
            loop.run();
            tap->unschedule();
        });
        // schedule() happens on the tap's thread; wait for it through the loop itself.
        std::promise<void> scheduled;
        // The posted function runs only when loop.run() handles it, which comes after schedule()
        // on that thread. Its completion therefore proves that the tap is scheduled.
        loop.post([&] { scheduled.set_value(); });
        scheduled.get_future().wait();
        tap->setEnabled(true);
    }
    // Invalidates the tap first so that no further event is sent to it, then stops the loop so
    // that run() returns and join() can finish. The join must come before the members go, since
    // the thread uses both loop and tap, and destroying a joinable std::thread ends the program.
    ~RunningTap() {
        if (tap) tap->invalidate();
        loop.stop();
        if (thread.joinable()) thread.join();
    }
    EventRunLoop loop;
    std::unique_ptr<EventTap> tap;
    std::thread thread;
    std::vector<InputEventType> seen;  // read after inject() returned
    bool onLoop = false;
};

// Leaves out flagsChanged, which the mask test below uses as an event that the tap must not see.
const EventMask keys = eventMaskBit(InputEventType::keyDown) | eventMaskBit(InputEventType::keyUp);
// The answer means "swallow": false lets the event continue, true stops it.
auto never = [](const InputEvent&) { return false; };
auto always = [](const InputEvent&) { return true; };

TEST(SimEventSystem, WithoutTapsEverythingReachesTheFrontApplication) {
    SimEventSystem events;
    std::vector<InputEvent> front;
    events.setFrontApplicationListener([&](const InputEvent& e) { front.push_back(e); });
    // inject() returns true when the event got through, and history() records the same outcome as
    // passed.
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0], InputEvent::keyDown(KeyCode::tab));
    EXPECT_TRUE(events.history().at(0).passed);
}

TEST(SimEventSystem, HIDLevelDecidesBeforeTheSessionLevelOnTheTapsThread) {
    SimEventSystem events;
    // The session tap is created first on purpose: the HID tap must still be asked first and come
    // first in taps(), so the level decides the order and not the time of creation.
    RunningTap session(events, EventTapLevel::session, keys, never);
    RunningTap hid(events, EventTapLevel::hid, keys, [](const InputEvent& e) { return e.keyCode == KeyCode::q; });
    EXPECT_FALSE(events.inject(InputEvent::keyDown(KeyCode::q)));
    EXPECT_TRUE(hid.onLoop);
    EXPECT_TRUE(session.seen.empty());  // swallowed before it got there
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    EXPECT_EQ(session.seen.size(), 1u);
    auto taps = events.taps();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].level, EventTapLevel::hid);
    auto h = events.history();
    EXPECT_FALSE(h[0].passed);
    EXPECT_TRUE(h[1].passed);
}

TEST(SimEventSystem, TapsSeeOnlyTheirMaskAndOnlyWhileEnabled) {
    SimEventSystem events;
    RunningTap tap(events, EventTapLevel::session, keys, always);
    // The tap would swallow anything it is asked about, yet this event passes because its type is
    // outside the mask. The count of 1 below comes from the first key press alone.
    EXPECT_TRUE(events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, EventFlags::command)));
    EXPECT_FALSE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    tap.tap->setEnabled(false);
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    EXPECT_EQ(tap.seen.size(), 1u);
    tap.tap->invalidate();
    // Invalidation is final: enabling afterwards has no effect, and the tap is gone from the list.
    tap.tap->setEnabled(true);
    EXPECT_FALSE(tap.tap->isEnabled());
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    EXPECT_TRUE(events.taps().empty());
}

TEST(SimEventSystem, ATimedOutTapIsDisabledTheEventPassesAndTheTapIsTold) {
    SimEventSystem events;
    RunningTap tap(events, EventTapLevel::hid, keys, always);
    // Affects one event only. The callback still runs and answers true, but that answer is ignored
    // and the key passes. Once the tap is enabled again, the next key is swallowed as usual.
    events.timeOutNextEvent();
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    EXPECT_FALSE(tap.tap->isEnabled());
    // The notice arrives although the mask holds only key events, so it is delivered regardless of
    // the mask.
    EXPECT_EQ(tap.seen, (std::vector{InputEventType::keyDown, InputEventType::tapDisabledByTimeout}));
    tap.tap->setEnabled(true);
    EXPECT_FALSE(events.inject(InputEvent::keyDown(KeyCode::tab)));
}

TEST(SimEventSystem, UserInputDisablesEveryEnabledTap) {
    SimEventSystem events;
    RunningTap a(events, EventTapLevel::hid, keys, always);
    RunningTap b(events, EventTapLevel::session, keys, always);
    events.disableTapsByUserInput();
    EXPECT_EQ(a.seen, (std::vector{InputEventType::tapDisabledByUserInput}));
    EXPECT_EQ(b.seen, (std::vector{InputEventType::tapDisabledByUserInput}));
    // Both taps would swallow this key, so its passing shows that both were disabled.
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
}

TEST(SimEventSystem, CreationCanBeRefusedPerLevel) {
    SimEventSystem events;
    events.setCreationFails(EventTapLevel::hid, true);
    // A refusal shows as a null pointer, and it leaves the other level unaffected.
    EXPECT_FALSE(events.createTap(EventTapLevel::hid, keys, never));
    EXPECT_TRUE(events.createTap(EventTapLevel::session, keys, never));
}

TEST(SimEventSystem, AnUnscheduledTapOrAStoppedLoopLetsEventsPass) {
    SimEventSystem events;
    auto idle = events.createTap(EventTapLevel::hid, keys, always);
    idle->setEnabled(true);
    // Enabled but on no loop, the tap has no thread to answer on, so inject() lets the event pass
    // instead of waiting for it.
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
    EventRunLoop stopped;
    // Stopped before the tap is scheduled on it, this loop never runs a callback; inject() must
    // still return and pass the event.
    stopped.stop();
    idle->schedule(stopped);
    EXPECT_TRUE(events.inject(InputEvent::keyDown(KeyCode::tab)));
}

TEST(SimEventSystem, KeyboardSettings) {
    SimEventSystem events;
    EXPECT_FALSE(events.isISOKeyboard());
    events.setISOKeyboard(true);
    events.setKeyRepeat(0.25, 0.03);
    EXPECT_TRUE(events.isISOKeyboard());
    EXPECT_DOUBLE_EQ(events.keyRepeatDelay(), 0.25);
    EXPECT_DOUBLE_EQ(events.keyRepeatInterval(), 0.03);
}

}  // namespace
}  // namespace ovinta
