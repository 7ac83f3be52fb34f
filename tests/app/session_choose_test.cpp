// Commits and activation: what comes forward, and the status 1.1 s later.
#include "session_fixture.h"

#include "model/gallery_library.h"
#include "model/style_book.h"
#include "windows/window_catalog.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Gives an empty string when the application is no longer running or has no name, so a message
// built from it then reads "Byttet til .".
QString nameOf(SimMac& mac, std::int32_t pid) {
    auto app = mac.workspace().application(pid);
    return app && app->localizedName() ? *app->localizedName() : QString();
}

TEST_F(SessionTest, ReleaseActivatesThePreviousApplication) {
    start();
    pressCommandTab();
    // Taken while the session is open: position 0 is the application in front, position 1 the one
    // a single Command-Tab lands on.
    const auto order = sessionPids();
    runtime.advance(200ms);
    release();
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(rec->names().last(), "dismiss(animated)");
    EXPECT_EQ(frontPid(), order[1]);
    // Stops 1 ms short of the 1100 ms check, so the pair of expectations pins the moment of the
    // message and not just its text.
    runtime.advance(1099ms);
    EXPECT_NE(message(), "Byttet til " + nameOf(mac, order[1]) + ".");
    runtime.advance(1ms);
    EXPECT_EQ(message(), "Byttet til " + nameOf(mac, order[1]) + ".");
}

TEST_F(SessionTest, ChoosingTheOriginActivatesItAgain) {
    defaults.set("selectOnRelease", false);
    start();
    const std::int32_t origin = frontPid();
    pressCommandTab();
    // Position 0 is the application the session started from. Choosing it still counts as a
    // commit, with its own activation and its own message.
    switcher->choose(0, Switcher::Selection::click);
    runtime.advance(1100ms);
    EXPECT_EQ(frontPid(), origin);
    EXPECT_EQ(message(), "Byttet til " + nameOf(mac, origin) + ".");
}

TEST_F(SessionTest, TerminatedTargetDidNotGetFocus) {
    start();
    pressCommandTab();
    const auto order = sessionPids();
    // Quit behind the switcher's back, before the panel shows: the list keeps it.
    mac.desktop().terminate(order[1]);
    runtime.runUntilIdle();
    // The list still holds the dead application at position 1, so the release commits to it. The
    // session closes as usual, and the failure shows only when the check 1100 ms later finds that
    // it never came forward.
    release();
    EXPECT_FALSE(switcher->sessionOpen());
    runtime.advance(1100ms);
    EXPECT_EQ(message(), "Valgt app fikk ikke fokus.");
}

TEST_F(SessionTest, OnlyTheLatestCommitReportsItsOutcome) {
    start();
    pressCommandTab();
    const auto first = sessionPids();
    release();
    // The first check is due 1100 ms after the first release. The second session begins at 500 ms,
    // so the 700 ms step below reaches 1200 ms for the first commit but only 700 ms for the
    // second; the last 500 ms take the second past its own 1100 ms.
    runtime.advance(500ms);
    pressCommandTab();
    const auto second = sessionPids();
    release();
    runtime.advance(700ms);  // the first commit's check comes and finds a newer session
    EXPECT_FALSE(message().startsWith("Byttet til"));
    runtime.advance(500ms);
    EXPECT_EQ(message(), "Byttet til " + nameOf(mac, second[1]) + ".");
    EXPECT_EQ(second[1], first[0]);  // Command-Tab twice goes back and forth
}

TEST_F(SessionTest, StepsAcrossTheSession) {
    defaults.set("selectOnRelease", false);
    start();
    pressCommandTab();
    const int count = int(switcher->apps().size());
    // With fewer than three tiles the last position would be the same as position 1 or 0, and the
    // wrap checks below could pass by accident.
    ASSERT_GE(count, 3);
    EXPECT_EQ(selection().index, 1);
    // The selection starts at 1, so `count` steps make one full round. With five applications the
    // unwrapped index goes from 1 to 6 while the index comes back to 1; two arrows back then give
    // 4 for both, passing through position 0 and wrapping to the last tile.
    for (int i = 0; i < count; ++i) switcher->handle(ShortcutFilter::Action::cycle(+1), false, runtime.now());
    EXPECT_EQ(selection().unwrappedIndex, count + 1);
    EXPECT_EQ(selection().index, 1);
    switcher->handle(ShortcutFilter::Action::arrow(-1), false, runtime.now());
    switcher->handle(ShortcutFilter::Action::arrow(-1), false, runtime.now());
    EXPECT_EQ(selection().index, count - 1);
    EXPECT_EQ(selection().unwrappedIndex, count - 1);
}

TEST_F(SessionTest, CancelFadesAndDismissDoesNot) {
    defaults.set("selectOnRelease", false);
    start();
    const std::int32_t origin = frontPid();
    pressCommandTab();
    // Cancel and dismiss both end the session without activating anything; they differ in whether
    // the panel fades. A second session is opened below because the first is already closed.
    switcher->handle(ShortcutFilter::Action::cancel(), false, runtime.now());
    EXPECT_EQ(rec->names().last(), "dismiss(animated)");
    EXPECT_FALSE(switcher->sessionOpen());
    pressCommandTab();
    switcher->handle(ShortcutFilter::Action::dismiss(), false, runtime.now());
    EXPECT_EQ(rec->names().last(), "dismiss");
    EXPECT_EQ(frontPid(), origin);
}

// A window session whose list is still being read.
class WindowSessionTest : public SessionTest {
protected:
    // Call this after `start()`, since the style is set on the running switcher, and before the
    // Tab that opens the session. Only applications running at this moment get the delay.
    void galleryStyle() {
        // Every application answers Accessibility late, so the list takes a while.
        for (auto& app : mac.workspace().runningApplications()) mac.desktop().setResponseDelay(app->processIdentifier(), 0.05);
        GalleryStyle style = switcher->looks().current();
        style.layout = GalleryStyle::Layout::gallery;
        switcher->looks().setCurrent(style);
    }
};

TEST_F(WindowSessionTest, ReturnWhileDiscoveringWaitsForTheList) {
    defaults.set("selectOnRelease", false);
    start();
    galleryStyle();
    commandDown();
    tab();
    // Only the main thread's own queue: the window reads have not come back yet.
    runtime.executor.runUntilIdle();
    ASSERT_TRUE(switcher->sessionOpen());
    ASSERT_TRUE(switcher->selectsWindows());
    ASSERT_TRUE(switcher->catalog().discovering());
    // There is nothing to choose from yet, so the choice is kept as pending: the session stays
    // open and the panel stays hidden. Once the list is in, the session closes with no further
    // key.
    switcher->handle(ShortcutFilter::Action::choose(), false, runtime.now());
    EXPECT_TRUE(switcher->pendingChoice());
    EXPECT_TRUE(switcher->sessionOpen());
    EXPECT_FALSE(rec->isRevealed());
    // Gives the list up to 100 × 10 ms to arrive. The loop also ends when time runs out, so the
    // expectation after it is what tells the two apart.
    for (int i = 0; i < 100 && switcher->sessionOpen(); ++i) runtime.advance(10ms);
    EXPECT_FALSE(switcher->sessionOpen());
}

TEST_F(WindowSessionTest, ClickIsNeverDeferred) {
    defaults.set("selectOnRelease", false);
    start();
    galleryStyle();
    commandDown();
    tab();
    runtime.executor.runUntilIdle();
    ASSERT_TRUE(switcher->catalog().discovering());
    // The same state as in the test above, with the list still being read, but a click is settled
    // at once and leaves no pending choice behind.
    switcher->choose(0, Switcher::Selection::click);
    EXPECT_FALSE(switcher->pendingChoice());
}

TEST_F(WindowSessionTest, ChosenWindowComesToTheFront) {
    defaults.set("selectOnRelease", false);
    start();
    GalleryStyle style = switcher->looks().current();
    style.layout = GalleryStyle::Layout::gallery;
    switcher->looks().setCurrent(style);
    pressCommandTab();
    for (int i = 0; i < 50 && switcher->catalog().discovering(); ++i) runtime.advance(10ms);
    const auto entries = switcher->catalog().entries();
    // A window behind the front one of an application with several.
    int pick = -1;
    // Looks for an entry whose application has several windows and whose title is not that of the
    // front one. Choosing the front window would pass by activating the application alone; this
    // one must also be raised within it.
    for (int i = 0; i < int(entries.size()) && pick < 0; ++i) {
        const auto& e = entries[std::size_t(i)];
        // Some entries may stand for no window, and these cannot be compared by title.
        if (!e.window) continue;
        const auto windows = mac.desktop().windows(e.window->pid);
        if (windows.size() > 1 && windows.front().title != e.window->title) pick = i;
    }
    ASSERT_GE(pick, 0);
    // Copied out before the choice, because the checks below run after the session has ended.
    const WindowRef window = *entries[std::size_t(pick)].window;
    switcher->choose(pick, Switcher::Selection::click);
    runtime.advance(100ms);
    EXPECT_EQ(frontPid(), window.pid);
    EXPECT_EQ(mac.desktop().windows(window.pid).front().title, window.title);
}

// "Galleri", and "Fokus" stepping through windows, while no board draws them: the panel shows the
// application row, so the session steps through applications.
class BoardlessSessionTest : public SessionTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Must be set before `start()`, which builds the switcher the test runs against.
        boards = false;
        start();
        GalleryStyle style = switcher->looks().current();
        style.layout = fromRaw<GalleryStyle::Layout>(QString::fromUtf8(GetParam())).value();
        FocusOptions focus = style.focus();
        // Set for both layouts. It is what makes "Fokus" step through windows, and the assertion
        // below confirms that the style on its own asks for windows in either case.
        focus.perWindow = true;
        style.setFocus(focus);
        switcher->looks().setCurrent(style);
        ASSERT_TRUE(style.switchesWindows());
        // Windows grouped by application: the front one's two windows come first, so positions in
        // the window list and in the row part after the first Tab.
        GalleryConfiguration config = switcher->library().config();
        config.setWindowOrder(GalleryConfiguration::WindowOrder::grouped);
        switcher->library().setConfig(config);
    }
    // Command held, two Tabs, the panel revealed; answers the highlighted tile's application.
    std::int32_t twoTabs() {
        // The first Tab opens the session on position 1 and the second moves to 2. The 300 ms
        // leave time for the reveal, and `at` throws if the selection lies outside the application
        // list.
        commandDown();
        tab();
        tab();
        runtime.advance(300ms);
        EXPECT_TRUE(rec->isRevealed());
        return sessionPids().at(std::size_t(selection().index));
    }
};

TEST_P(BoardlessSessionTest, ReleaseActivatesTheHighlightedApplication) {
    const std::int32_t highlighted = twoTabs();
    ASSERT_EQ(selection().index, 2);
    release();
    runtime.advance(100ms);
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(frontPid(), highlighted);
}

TEST_P(BoardlessSessionTest, CommandQQuitsTheHighlightedApplication) {
    const std::int32_t highlighted = twoTabs();
    // Finder is never quit, so a highlight on it would make the test fail for the wrong reason.
    ASSERT_NE(highlighted, pidOf("com.apple.finder"));
    // Kept from before the quit, to check afterwards that the highlighted application is the only
    // one of the session that ended.
    const auto others = sessionPids();
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    EXPECT_FALSE(mac.workspace().application(highlighted));
    for (auto pid : others)
        if (pid != highlighted) EXPECT_TRUE(mac.workspace().application(pid)) << pid;
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardlessSessionTest, ::testing::Values("Galleri", "Fokus"));

}  // namespace
}  // namespace ovinta::test
