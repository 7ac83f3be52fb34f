/*
 * Tests the recency order of applications and of windows on the simulated Mac. AppHistory is
 * driven by plain calls or seeded from the window server's stacking. WindowHistory follows one
 * process at a time and learns of focus changes through an observer, so the tests advance virtual
 * time after each change before they look at the list. The fixture turns the recorded identities
 * back into window numbers, newest first, to compare them.
 */
#include "window_fixture.h"
#include "windows/app_history.h"
#include "windows/window_access.h"
#include "windows/window_history.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

TEST(AppHistoryTest, ActivateTerminateAndSnapshot) {
    AppHistory h;
    h.activated(5);
    // Activating a known process moves it to the front instead of listing it twice: 5, 7, 5 ends
    // as {5, 7}.
    h.activated(7);
    h.activated(5);
    EXPECT_EQ(h.order, (std::vector<qint32>{5, 7}));
    // Zero and negative process numbers are ignored and leave the order as it was.
    for (qint32 bad : {0, -3}) {
        h.activated(bad);
        EXPECT_EQ(h.order, (std::vector<qint32>{5, 7})) << bad;
    }
    // The order is now {9, 5, 7}. In the first snapshot 7 leads as the front application, 9 and 5
    // follow from the history, and 1, which the history does not know, comes last.
    h.activated(9);
    // Front first when running, then history order, then the unknown running ones; each once.
    EXPECT_EQ(h.snapshot(7, {1, 5, 7, 1, 9}), (std::vector<qint32>{7, 9, 5, 1}));
    // A front process that is not running is left out, and so is 9, which is in the history but
    // not in the running list.
    EXPECT_EQ(h.snapshot(42, {5, 7}), (std::vector<qint32>{5, 7}));
    h.terminated(5);
    EXPECT_EQ(h.order, (std::vector<qint32>{9, 7}));
}

class AppHistoryInitialTest : public WindowFixture {};

TEST_F(AppHistoryInitialTest, SeededByFrontMostNormalWindow) {
    app(501, QStringLiteral("A"));
    app(502, QStringLiteral("B"));
    scenario.front = QStringLiteral("test.B");
    load();
    // Front to back: A's window in front of B's, B's other window behind both.
    mac.desktop().addWindow({0, 502, QStringLiteral("b back"), QRectF(0, 0, 400, 300)});
    mac.desktop().addWindow({0, 502, QStringLiteral("b front"), QRectF(0, 0, 400, 300)});
    mac.desktop().addWindow({0, 501, QStringLiteral("a"), QRectF(0, 0, 400, 300)});
    // The scenario names B as the front application, so raising A's window makes the expected
    // order depend on the window stacking. B owns two windows but must be listed once.
    mac.desktop().raiseWindow(mac.desktop().windows(501).front().number);
    auto order = AppHistory::initial(mac.windowServer()).order;
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 501);
    EXPECT_EQ(order[1], 502);
    // Menu bars, the Dock and other layers do not count: only the two applications are listed.
    EXPECT_EQ(order.size(), 2u);
}

class WindowHistoryTest : public WindowFixture {
protected:
    void SetUp() override {
        app(501, QStringLiteral("A"));
        w1 = window(501, QStringLiteral("one"), QRectF(0, 0, 400, 300));
        w2 = window(501, QStringLiteral("two"), QRectF(0, 0, 400, 300));
        app(502, QStringLiteral("B"));
        w3 = window(502, QStringLiteral("three"), QRectF(0, 0, 400, 300));
        scenario.front = QStringLiteral("test.A");
        load();
        history = std::make_unique<WindowHistory>(&mac.accessibility());
    }
    void cleanUp() override { history.reset(); }
    // Gives the work started by follow() or a focus change 50 ms of virtual time to finish.
    void settle() { advanceInSteps(std::chrono::milliseconds(50)); }
    // Matches each identity to a window reference read anew, then finds its number by title.
    // Titles must therefore be unique within an application; an identity that no longer matches
    // adds nothing.
    std::vector<std::uint32_t> recentNumbers() {
        std::vector<std::uint32_t> out;
        auto access = WindowAccess::make(mac.accessibility());
        for (auto& id : history->recent()) {
            // Identify through the windows of a fresh read.
            for (qint32 pid : {501, 502}) {
                auto refs = run(access->read(pid));
                for (auto& r : refs)
                    if (r.identity == id)
                        for (auto& w : mac.desktop().windows(pid))
                            if (w.title == r.title) out.push_back(w.number);
            }
        }
        return out;
    }
    std::uint32_t w1 = 0, w2 = 0, w3 = 0;
    std::unique_ptr<WindowHistory> history;
};

TEST_F(WindowHistoryTest, FollowsFocusChangesThroughTheObserver) {
    // Following alone already records the window that has the focus, before any change is
    // reported.
    history->follow(501);
    settle();
    EXPECT_TRUE(history->isObserving());
    EXPECT_EQ(recentNumbers(), (std::vector<std::uint32_t>{w1}));
    mac.desktop().focusWindow(w2);
    settle();
    // Focusing w2 twice must not add a second entry, and going back to w1 moves it to the front
    // again.
    mac.desktop().focusWindow(w2);
    settle();
    mac.desktop().focusWindow(w1);
    settle();
    EXPECT_EQ(recentNumbers(), (std::vector<std::uint32_t>{w1, w2}));
}

TEST_F(WindowHistoryTest, FollowingTheSameApplicationAgainDoesNothing) {
    history->follow(501);
    settle();
    // With the list emptied, a second follow() that read the focus again would show up as a new
    // entry.
    history->clearRecent();
    history->follow(501);
    settle();
    EXPECT_TRUE(history->recent().empty());
    EXPECT_TRUE(history->isObserving());
}

TEST_F(WindowHistoryTest, TerminationStopsFollowingAndRemovesWindows) {
    history->follow(502);
    settle();
    history->follow(501);
    settle();
    ASSERT_EQ(history->recent().size(), 2u);
    // 502 is no longer followed, so its end removes only its window; the end of 501 also stops the
    // observer.
    history->terminated(502);
    EXPECT_EQ(history->recent().size(), 1u);
    EXPECT_EQ(history->followed(), 501);
    history->terminated(501);
    EXPECT_TRUE(history->recent().empty());
    EXPECT_FALSE(history->followed());
    EXPECT_FALSE(history->isObserving());
}

TEST_F(WindowHistoryTest, HungApplicationLeavesTheHistoryUnchanged) {
    mac.desktop().setResponseDelay(501, SimDesktop::never);
    history->follow(501);
    // Ten times the usual settling time, and still neither an entry nor an observer may appear.
    advanceInSteps(std::chrono::milliseconds(500));
    EXPECT_TRUE(history->recent().empty());
    EXPECT_FALSE(history->isObserving());
}

TEST_F(WindowHistoryTest, TheCapEvictsTheOldest) {
    // 257 distinct windows of one application, each focused in turn.
    for (int i = 0; i < 256; ++i) mac.desktop().addWindow({0, 501, QStringLiteral("w%1").arg(i), QRectF(0, 0, 400, 300)});
    history->follow(501);
    settle();
    // A copy of the sole entry so far, the window focused when following began, since the list
    // changes below.
    std::optional<WindowIdentity> oldest = history->recent().front();
    for (auto& w : mac.desktop().windows(501)) {
        if (mac.desktop().windows(501).front().number == w.number) continue;
        mac.desktop().focusWindow(w.number);
        // Time must pass between two focus changes so that each is recorded before the next.
        advanceInSteps(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(history->recent().size(), std::size_t(WindowHistory::limit));
    EXPECT_EQ(std::count(history->recent().begin(), history->recent().end(), *oldest), 0);
}

}  // namespace
}  // namespace ovinta::test
