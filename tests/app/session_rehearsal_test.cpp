// The panel drawn out of sight while nothing is shown: once the launch, a change of style or the
// switcher starting has settled, for the applications and selection a press would open with.
#include "app/switcher.h"
#include "model/style_book.h"
#include "session_fixture.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// The two advances, 900 ms and then 200 ms, pin the rehearsal to between 0.9 and 1.1 seconds after
// start() returns. A null rec passes the first check because it is set only when the panel is
// made.
TEST_F(SessionTest, ThePanelIsRehearsedForWhatAPressWouldShowOnceTheLaunchHasSettled) {
    start();
    runtime.advance(900ms);
    EXPECT_TRUE(!rec || rec->rehearsals.empty()) << "not before the launch has settled";
    runtime.advance(200ms);
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->rehearsals.size(), 1u);
    EXPECT_TRUE(rec->timeline.empty()) << "a rehearsal is no session: nothing prepared, shown or dismissed";
    const auto rehearsed = rec->rehearsals.front();
    ASSERT_FALSE(rehearsed.pids.empty());

    pressCommandTab();
    EXPECT_EQ(rehearsed.pids, sessionPids());
    EXPECT_EQ(rehearsed.selection.index, selection().index);
    EXPECT_EQ(rehearsed.selection.unwrappedIndex, selection().unwrappedIndex);
    release();
}

TEST_F(SessionTest, NoRehearsalDuringASessionAndOneAfterTheStyleHasSettled) {
    start();
    pressCommandTab();
    runtime.advance(2s);
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->rehearsals.empty()) << "the panel belongs to the open session";
    release();
    runtime.advance(3s);
    EXPECT_TRUE(rec->rehearsals.empty()) << "a session ending schedules none";

    GalleryStyle style = switcher->looks().current();
    style.setIconSize(style.iconSize() + 8);
    switcher->looks().setCurrent(style);
    runtime.advance(600ms);
    style.setIconSize(style.iconSize() + 8);
    switcher->looks().setCurrent(style);
    // The second change comes 600 ms after the first and restarts the one-second wait. If the
    // first wait had run on, its rehearsal would have come at last + 400ms and the list would hold
    // more than one.
    const Instant last = runtime.now();
    runtime.advance(3s);
    ASSERT_EQ(rec->rehearsals.size(), 1u) << "one rehearsal for changes in quick succession";
    EXPECT_EQ(rec->rehearsals.front().at, last + 1s);
}

TEST_F(SessionTest, NoRehearsalWhileTheSwitcherIsOff) {
    start();
    // The launch rehearsal has not happened yet at this point, so the test also covers the one
    // that the launch would otherwise bring.
    switcher->access().setSwitcherEnabled(false);
    runtime.runUntilIdle();
    ASSERT_FALSE(switcher->access().running());
    runtime.advance(3s);
    EXPECT_TRUE(!rec || rec->rehearsals.empty());
}

}  // namespace
}  // namespace ovinta::test
