// The show delay on virtual time: when the panel is prepared and revealed after a Command-Tab.
#include "session_fixture.h"

#include <cmath>
#include <limits>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

TEST_F(SessionTest, HeldCommandTabPreparesThenReveals) {
    start();
    const Instant pressed = pressCommandTab();
    ASSERT_TRUE(switcher->sessionOpen());
    runtime.advance(200ms);
    ASSERT_TRUE(rec->first("stage"));
    // With no stored delay the panel is staged 20 ms after the press and revealed at 120 ms, both
    // measured from the press itself.
    EXPECT_EQ(*rec->first("stage") - pressed, 20ms);
    ASSERT_TRUE(rec->first("reveal"));
    EXPECT_EQ(*rec->first("reveal") - pressed, 120ms);
    EXPECT_TRUE(rec->isRevealed());
}

TEST_F(SessionTest, QuickReleaseSwitchesWithoutThePanel) {
    start();
    const std::int32_t origin = frontPid();
    const Instant pressed = pressCommandTab();
    const auto order = sessionPids();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], origin);
    // 10 ms is before the 20 ms staging point, so the release must cancel both steps and still
    // switch to the second application.
    advanceTo(pressed + 10ms);
    release();
    runtime.advance(300ms);
    EXPECT_FALSE(rec->first("stage"));
    EXPECT_FALSE(rec->first("reveal"));
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(frontPid(), order[1]);
}

TEST_F(SessionTest, ReleaseBetweenPreparationAndRevealNeverShows) {
    start();
    const Instant pressed = pressCommandTab();
    // 60 ms lies between staging at 20 ms and reveal at 120 ms: the panel has been prepared, but
    // the pending reveal must be dropped.
    advanceTo(pressed + 60ms);
    release();
    runtime.advance(300ms);
    EXPECT_TRUE(rec->first("stage"));
    EXPECT_FALSE(rec->first("reveal"));
}

TEST_F(SessionTest, StoredDelays) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // Zero and negative values reveal at once with no staging. 1000 is cut to 350 ms, and NaN
        // ends at the same 350 ms. A value in range is used as it is: 60 reveals at 60 ms and is
        // staged at 10 ms.
        double stored;
        std::optional<Duration> stage;
        Duration reveal;
    } cases[] = {
        {0, std::nullopt, 0ms}, {-5, std::nullopt, 0ms}, {1000, 24ms, 350ms}, {nan, 24ms, 350ms}, {60, 10ms, 60ms},
    };
    for (const auto& c : cases) {
        defaults.set("switcher.showDelayMS", c.stored);
        start();
        const Instant pressed = pressCommandTab();
        runtime.advance(400ms);
        ASSERT_TRUE(rec->first("reveal")) << c.stored;
        EXPECT_EQ(*rec->first("reveal") - pressed, c.reveal) << c.stored;
        if (c.stage) {
            ASSERT_TRUE(rec->first("stage")) << c.stored;
            EXPECT_EQ(*rec->first("stage") - pressed, *c.stage) << c.stored;
        } else {
            EXPECT_FALSE(rec->first("stage")) << c.stored;
        }
        release();
        // Each case needs a fresh switcher that reads the new default. The tap is shut down before
        // its owner is destroyed, and the queue is drained so that nothing left over runs into the
        // next round.
        switcher->tap().shutDown();
        switcher.reset();
        runtime.runUntilIdle();
    }
}

TEST_F(SessionTest, SecondPressRevealsAtOnce) {
    start();
    const Instant pressed = pressCommandTab();
    // 50 ms is well before the 120 ms deadline, so the second Tab itself causes the reveal. The
    // 200 ms further down run past the old deadline, which must not reveal the panel a second
    // time.
    advanceTo(pressed + 50ms);
    tab();
    runtime.runUntilIdle();
    ASSERT_TRUE(rec->first("reveal"));
    EXPECT_EQ(*rec->first("reveal") - pressed, 50ms);
    EXPECT_EQ(selection().index, 2);
    runtime.advance(200ms);
    EXPECT_EQ(rec->count("reveal"), 1);
}

TEST_F(SessionTest, LateTaskStillMeetsTheDeadlines) {
    start();
    commandDown();
    const Instant pressed = runtime.now();
    tab();
    // The main thread is busy for 15 ms before it sees the press.
    runtime.executor.virtualClock().set(pressed + 15ms);
    runtime.runUntilIdle();
    runtime.advance(200ms);
    ASSERT_TRUE(rec->first("stage"));
    EXPECT_EQ(*rec->first("stage") - pressed, 20ms);
    EXPECT_EQ(*rec->first("reveal") - pressed, 120ms);
}

TEST_F(SessionTest, WithoutSelectOnReleaseThePanelShowsAtOnce) {
    defaults.set("selectOnRelease", false);
    start();
    const Instant pressed = pressCommandTab();
    ASSERT_TRUE(rec->first("reveal"));
    // No virtual time may pass between the press and the reveal, so the two instants are equal and
    // not merely close.
    EXPECT_EQ(*rec->first("reveal"), pressed);
    release();
    EXPECT_TRUE(switcher->sessionOpen());  // stays open until a confirming key
}

TEST_F(SessionTest, ShowNowOpensAButtonSessionAtOnce) {
    start();
    mac.desktop().activate(mac.workspace().processIdentifier());  // the settings window is in front
    runtime.runUntilIdle();
    switcher->showNow();
    runtime.runUntilIdle();
    EXPECT_TRUE(switcher->sessionOpen());
    // The exact list matters: a session opened this way has no "stage" step, because there is no
    // delay to prepare for.
    EXPECT_EQ(rec->names(), QStringList({"cancelTransition", "prepare", "reveal"}));
    // A Command-Tab starts at 1 to skip the application in front. Here that program is missing
    // from the list, so the first tile is already another application.
    EXPECT_EQ(selection().index, 0);  // the settings window's program is not offered
}

}  // namespace
}  // namespace ovinta::test
