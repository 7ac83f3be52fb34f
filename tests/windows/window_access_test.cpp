/*
 * Runs WindowAccess on a simulated desktop, and its tab search on element trees built by hand. The
 * usual path is to describe applications and windows, call load(), add errors or delays to the
 * loaded desktop, then run a read and look at the references it returns. The order matters:
 * windows are described before load(), and errors and delays are set after it. A reference from a
 * read works with the WindowAccess object that made it, so tests of focus and tabs keep that
 * object alive. Time is virtual, which lets delays and timeouts be checked to the millisecond.
 */
#include "tree_accessibility.h"
#include "window_fixture.h"
#include "windows/window_access.h"
#include "windows/window_snapshot.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// Reduces a read to its titles, so that one comparison checks both which windows were kept and
// their order.
std::vector<QString> titles(const std::vector<WindowRef>& refs) {
    std::vector<QString> t;
    for (auto& r : refs) t.push_back(r.title);
    return t;
}

class WindowAccessTest : public WindowFixture {
protected:
    // Makes a new WindowAccess on each call, so nothing remembered by one read can help the next.
    // Tests that focus a window or ask for its tabs cannot use this helper, because they need the
    // object that did the read.
    std::vector<WindowRef> read(qint32 pid) {
        auto access = WindowAccess::make(mac.accessibility());
        return run(access->read(pid));
    }
};

TEST_F(WindowAccessTest, UnreadableWindowListGivesNoWindows) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("A"), QRectF(0, 0, 400, 300));
    load();
    // The window itself exists and is large enough. Only the AXWindows attribute fails, so the
    // empty result comes from the failed list and not from the size filter.
    mac.desktop().setAttributeError(501, QStringLiteral("AXWindows"), AXError::cannotComplete);
    EXPECT_TRUE(read(501).empty());
}

// A window is dropped when it is under 90 wide or under 60 high, and one of the two is enough: 89
// by 400 and 400 by 59 both go, while exactly 90 by 60 stays. The floating window is 300 by 300,
// so its subrole is what excludes it.
TEST_F(WindowAccessTest, FloatingWindowsAndTheSizeFilter) {
    app(501, QStringLiteral("Notes"));
    // Stacked front to back; the first is focused.
    window(501, QStringLiteral("normal"), QRectF(10, 10, 800, 600));
    window(501, QStringLiteral("floating"), QRectF(0, 0, 300, 300));
    // lastWindow() is the window added just before, so this has to come before the next window()
    // call and before load().
    lastWindow().subrole = QStringLiteral("AXFloatingWindow");
    window(501, QStringLiteral("narrow"), QRectF(0, 0, 89, 400));
    window(501, QStringLiteral("short"), QRectF(0, 0, 400, 59));
    window(501, QStringLiteral("smallest kept"), QRectF(0, 0, 90, 60));
    load();
    auto refs = read(501);
    EXPECT_EQ(titles(refs), (std::vector<QString>{"normal", "smallest kept"}));
    EXPECT_EQ(refs[1].frame, QRectF(0, 0, 90, 60));
    for (auto& r : refs) {
        EXPECT_EQ(r.pid, 501);
        EXPECT_TRUE(r.identity);
        EXPECT_TRUE(r.tabs.empty());
    }
    // Ids must differ within one read too, since tabs() looks a window up by its id alone.
    EXPECT_NE(refs[0].id, refs[1].id);
}

// The size filter applies to sizes that could be read. At 20 by 20 this window would be dropped,
// but with AXSize failing its size is unknown, so it is kept with an empty rectangle as its frame.
TEST_F(WindowAccessTest, UnreadableFrameIsKeptAsZero) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("tiny but unreadable"), QRectF(0, 0, 20, 20));
    load();
    mac.desktop().setAttributeError(501, QStringLiteral("AXSize"), AXError::noValue);
    auto refs = read(501);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].frame, QRectF());
    EXPECT_EQ(refs[0].title, QStringLiteral("tiny but unreadable"));
}

// The desktop lists one, two, focused. The read moves the focused window to the front and leaves
// the others in the order they were listed, minimized ones included.
TEST_F(WindowAccessTest, FocusedWindowComesFirst) {
    app(501, QStringLiteral("Notes"));
    // The sim's focused window is the front-most that is not minimized: the last one here.
    window(501, QStringLiteral("one"), QRectF(0, 0, 400, 300));
    lastWindow().minimized = true;
    window(501, QStringLiteral("two"), QRectF(0, 0, 400, 300));
    lastWindow().minimized = true;
    window(501, QStringLiteral("focused"), QRectF(0, 0, 400, 300));
    load();
    auto refs = read(501);
    EXPECT_EQ(titles(refs), (std::vector<QString>{"focused", "one", "two"}));
    EXPECT_TRUE(refs[1].minimized);
}

// The focused window is 50 by 50 and falls to the size filter. There is then nothing to move to
// the front, and b and c stay as listed.
TEST_F(WindowAccessTest, DroppedFocusedWindowLeavesTheOrderRead) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("small focused"), QRectF(0, 0, 50, 50));
    window(501, QStringLiteral("b"), QRectF(0, 0, 400, 300));
    window(501, QStringLiteral("c"), QRectF(0, 0, 400, 300));
    load();
    EXPECT_EQ(titles(read(501)), (std::vector<QString>{"b", "c"}));
}

// The two reads come from separate WindowAccess objects. An id is good for one read, while the
// identity compares equal across reads and is what to use for recognising a window later.
TEST_F(WindowAccessTest, IdentitySurvivesARereadWhileIdsAreFresh) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    load();
    auto first = read(501);
    auto second = read(501);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_EQ(first[0].identity, second[0].identity);
    // Equal identities must hash alike, or a hashed container would miss a window it already
    // holds.
    EXPECT_EQ(std::hash<WindowIdentity>()(*first[0].identity), std::hash<WindowIdentity>()(*second[0].identity));
}

TEST_F(WindowAccessTest, CancelledReadKeepsTheWindowsReadSoFar) {
    app(501, QStringLiteral("Slow"));
    for (int i = 0; i < 5; ++i) window(501, QStringLiteral("w%1").arg(i), QRectF(0, 0, 400, 300));
    load();
    // Every call takes 0.1 s: the list, then five reads per window.
    mac.desktop().setResponseDelay(501, 0.1);
    auto access = WindowAccess::make(mac.accessibility());
    auto handle = spawn(access->read(501));
    runtime.runUntilIdle();
    // The list is read by 0.1 s and w0 by 0.6 s. The fifth read of w1 would end at 1.1 s, so at
    // 1.05 s it is still under way when the cancel comes.
    advanceInSteps(std::chrono::milliseconds(1050));  // inside the second window's reads
    handle.cancel();
    // Without the cancel, w2 to w4 would need another 1.5 s and the read would end at 2.6 s. Being
    // done by 1.55 s shows that they were skipped, while w1, already begun, is kept.
    advanceInSteps(std::chrono::milliseconds(500));
    ASSERT_TRUE(handle.isDone());
    EXPECT_EQ(titles(*handle.result()), (std::vector<QString>{"w0", "w1"}));
}

// Application 502 answers at once, but the snapshot is not complete until 501 has used up its
// timeout. The hung application still gets a group, with no windows in it, so looking it up in the
// result works.
TEST_F(WindowAccessTest, HungApplicationCostsItsTimeoutAndOthersStillArrive) {
    app(501, QStringLiteral("Hung"));
    window(501, QStringLiteral("never seen"), QRectF(0, 0, 400, 300));
    app(502, QStringLiteral("Fine"));
    window(502, QStringLiteral("f1"), QRectF(0, 0, 400, 300));
    window(502, QStringLiteral("f2"), QRectF(0, 0, 400, 300));
    load();
    mac.desktop().setResponseDelay(501, SimDesktop::never);
    Instant start = runtime.now();
    auto handle = spawn(WindowSnapshot::read(services(), {501, 502}, false));
    runtime.runUntilIdle();
    // The two steps bracket the timeout: the snapshot is still waiting at 170 ms and is done by
    // 190 ms.
    advanceInSteps(std::chrono::milliseconds(170));
    EXPECT_FALSE(handle.isDone());
    advanceInSteps(std::chrono::milliseconds(20));
    ASSERT_TRUE(handle.isDone());
    EXPECT_LE(runtime.now() - start, std::chrono::milliseconds(190));
    auto& groups = handle.result()->groups;
    EXPECT_TRUE(groups.at(501).empty());
    EXPECT_EQ(groups.at(502).size(), 2u);
}

TEST_F(WindowAccessTest, EveryOtherElementGetsTheOneSecondFloor) {
    load();
    RecordingAccessibility recording(mac.accessibility());
    // make() sets the default timeout itself. No read is run before the check.
    auto access = WindowAccess::make(recording);
    EXPECT_EQ(recording.defaultTimeout(), 1.0);
}

// The order is the point: the window is taken out of the minimized state, then made main, then
// raised. The log must match exactly although a read ran on the same recorder, so it holds changes
// and actions but not attribute reads.
TEST_F(WindowAccessTest, FocusUnminimizesBeforeRaising) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("front"), QRectF(0, 0, 400, 300));
    auto hidden = window(501, QStringLiteral("minimized"), QRectF(0, 0, 400, 300));
    lastWindow().minimized = true;
    load();
    RecordingAccessibility recording(mac.accessibility());
    auto access = WindowAccess::make(recording);
    auto refs = run(access->read(501));
    ASSERT_EQ(refs.size(), 2u);
    // The front window has the focus and comes first, which puts the minimized one at index 1.
    ASSERT_TRUE(refs[1].minimized);
    EXPECT_TRUE(run(access->focus(refs[1])));
    EXPECT_EQ(recording.log(),
              (std::vector<QString>{"set AXMinimized=false", "set AXMain=true", "perform AXRaise"}));
    EXPECT_FALSE(mac.desktop().window(hidden)->minimized);
    // The simulated desktop lists windows front to back, so the raise really took effect and was
    // not merely logged.
    EXPECT_EQ(mac.desktop().windows(501).front().number, hidden);
}

// The window exists and both objects share one accessibility source, but `other` never read it.
// Focus then returns false; it does not search for the window by its identity.
TEST_F(WindowAccessTest, FocusOfAnUnknownWindowFails) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    load();
    auto reader = WindowAccess::make(mac.accessibility());
    auto other = WindowAccess::make(mac.accessibility());
    auto refs = run(reader->read(501));
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_FALSE(run(other->focus(refs[0])));
}

// Needs nothing beyond the base fixture; the separate class gives the tab tests their own suite
// name.
class TabTest : public WindowFixture {};

// Focusing a tab presses it first. The press on Post fails here, so the tab is selected by setting
// AXSelected instead.
TEST_F(TabTest, BrowserTabsAreFoundAndAFailedPressSelects) {
    app(501, QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"));
    auto number = window(501, QStringLiteral("Browser"), QRectF(0, 0, 900, 700));
    lastWindow().tabs = {{1, QStringLiteral("Nyheter"), true, false}, {2, QString(), false, false},
                         {3, QStringLiteral("Post"), false, true}};
    load();
    RecordingAccessibility recording(mac.accessibility());
    auto access = WindowAccess::make(recording);
    auto refs = run(access->read(501));
    ASSERT_EQ(refs.size(), 1u);
    // tabs() takes an id handed out by an earlier read of the same object, so the read has to come
    // first.
    auto tabs = run(access->tabs(refs[0].id));
    ASSERT_EQ(tabs.size(), 2u);  // the untitled one is skipped
    EXPECT_EQ(tabs[0].title, QStringLiteral("Nyheter"));
    EXPECT_EQ(tabs[1].title, QStringLiteral("Post"));
    EXPECT_TRUE(run(access->focus(refs[0], tabs[1])));
    auto log = recording.log();
    ASSERT_GE(log.size(), 2u);
    // Just the last two entries are compared, because focusing may also log steps for the window
    // before it reaches the tab.
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("perform AXPress"));
    EXPECT_EQ(log.back(), QStringLiteral("set AXSelected=true"));
    auto w = mac.desktop().window(number);
    // Index 2 counts the untitled tab, which the desktop still has. The same tab is tabs[1] in the
    // result above.
    EXPECT_TRUE(w->tabs[2].selected);
}

TEST_F(TabTest, UnknownWindowHasNoTabs) {
    load();
    auto access = WindowAccess::make(mac.accessibility());
    EXPECT_TRUE(run(access->tabs(QUuid::createUuid())).empty());
}

// Tab searches on trees the browsers of the simulated desktop do not have.
class TabSearchTest : public RuntimeTest {
protected:
    // A window whose only element is an application element holding it.
    WindowRef windowIn(TreeAccessibility& tree, std::shared_ptr<WindowAccess>& access, const AXElement& window) {
        // The window is reached as in a real read, through the AXWindows list of its application.
        // No size is set here, which is no obstacle, since a window with an unreadable frame is
        // kept. The access object goes back to the caller because the returned id means nothing to
        // another one.
        AXElement app = tree.applicationElement(TreeAccessibility::pid);
        tree.set(app, QStringLiteral("AXWindows"), AXValue(std::vector<AXElement>{window}));
        tree.set(window, QStringLiteral("AXTitle"), AXValue(QStringLiteral("w")));
        access = WindowAccess::make(tree);
        auto handle = spawn(access->read(TreeAccessibility::pid));
        runtime.runUntilIdle();
        return handle.result()->at(0);
    }
    // Must be given the access object that windowIn() filled in, with the window from that same
    // call.
    std::vector<TabRef> tabs(std::shared_ptr<WindowAccess>& access, const WindowRef& w) {
        auto handle = spawn(access->tabs(w.id));
        runtime.runUntilIdle();
        return *handle.result();
    }
    AXElement tabGroup(TreeAccessibility& tree, std::vector<QString> titles) {
        // The group is returned without a parent, so the caller decides where in the search order
        // it comes. An empty title still makes a tab, one whose title is present but empty.
        auto group = tree.add(QStringLiteral("AXTabGroup"));
        for (auto& t : titles) {
            auto tab = tree.add(QStringLiteral("AXRadioButton"));
            tree.set(tab, QStringLiteral("AXTitle"), AXValue(t));
            tree.addChild(group, tab);
        }
        return group;
    }
    // A window with `before` plain groups examined ahead of the tab group (breadth first).
    std::vector<TabRef> searchWithGroupAt(int position) {
        // Position 3 means the window, one plain group, then the tab group. All groups hang
        // directly under the window and 20 children are taken per element, so positions from 2 to
        // 21 make sense here.
        TreeAccessibility tree;
        auto window = tree.add(QStringLiteral("AXWindow"));
        // The window is examined first; then its children in order: position - 2 plain groups.
        for (int i = 0; i < position - 2; ++i) tree.addChild(window, tree.add(QStringLiteral("AXGroup")));
        tree.addChild(window, tabGroup(tree, {QStringLiteral("found")}));
        std::shared_ptr<WindowAccess> access;
        auto w = windowIn(tree, access, window);
        return tabs(access, w);
    }
};

// The search examines 65 elements at most, the window included. For position 65 the loop adds 63
// plain groups: 20 under the window, 20 under each of its first two groups and 3 under the third.
// The tab group becomes the fourth child there and is the 65th element reached; one more plain
// group puts it out of reach.
TEST_F(TabSearchTest, SixtyFifthElementIsFoundTheSixtySixthIsNot) {
    // Children are taken 20 at a time per element, so spread the plain groups over levels.
    auto build = [&](int position) {
        TreeAccessibility tree;
        auto window = tree.add(QStringLiteral("AXWindow"));
        std::vector<AXElement> level{window};
        int examined = 1;
        // Breadth first: fill rows of at most 20 children until the tab group's turn.
        std::vector<AXElement> queue;
        AXElement parent = window;
        int childrenOfParent = 0;
        std::size_t next = 0;
        std::vector<AXElement> added;
        // Stops with the window and position - 2 plain groups counted, so the tab group is next in
        // line.
        while (examined < position - 1) {
            if (childrenOfParent == 20) {
                // `added` holds the groups in the order they were created, which is also the
                // breadth-first order. Taking parents from its front therefore keeps the count
                // equal to the search position.
                parent = added[next++];
                childrenOfParent = 0;
            }
            auto g = tree.add(QStringLiteral("AXGroup"));
            tree.addChild(parent, g);
            added.push_back(g);
            ++childrenOfParent;
            ++examined;
        }
        // A full parent would make the tab group its 21st child, which the search does not look
        // at. With position 22, for example, the window already has its 20 groups and the first of
        // them becomes the parent.
        if (childrenOfParent == 20) parent = added[next++];
        tree.addChild(parent, tabGroup(tree, {QStringLiteral("found")}));
        std::shared_ptr<WindowAccess> access;
        auto w = windowIn(tree, access, window);
        return tabs(access, w);
    };
    EXPECT_EQ(build(65).size(), 1u);
    EXPECT_TRUE(build(66).empty());
    EXPECT_EQ(searchWithGroupAt(3).size(), 1u);
}

TEST_F(TabSearchTest, NoDescentIntoScrollAreasOrWebContent) {
    // The tab group sits directly inside the area and has a titled tab, so it would be found at
    // once if the search went in. An empty result means the role stopped it.
    for (auto role : {"AXScrollArea", "AXWebArea", "AXTextArea", "AXTextField", "AXDocument"}) {
        TreeAccessibility tree;
        auto window = tree.add(QStringLiteral("AXWindow"));
        auto area = tree.add(QString::fromLatin1(role));
        tree.addChild(window, area);
        tree.addChild(area, tabGroup(tree, {QStringLiteral("hidden")}));
        std::shared_ptr<WindowAccess> access;
        auto w = windowIn(tree, access, window);
        EXPECT_TRUE(tabs(access, w).empty()) << role;
    }
}

// The first group yields no titled tab, so the search goes on to the second. That one has AXTabs,
// which hides its child radio button. Of the two listed elements one has an empty title and is
// skipped, and the other takes its title from the description, leaving a single tab.
TEST_F(TabSearchTest, TabsAttributeWinsOverChildrenAndTitlesFallBack) {
    TreeAccessibility tree;
    auto window = tree.add(QStringLiteral("AXWindow"));
    // A first group whose tabs are all untitled is searched through like any element.
    auto empty = tabGroup(tree, {QString()});
    auto group = tabGroup(tree, {QStringLiteral("child radio")});
    auto listed = tree.add(QStringLiteral("AXButton"));
    tree.set(listed, QStringLiteral("AXDescription"), AXValue(QStringLiteral("from description")));
    // The description is used when the title is missing, not when it is empty. This element has
    // both and must still be skipped.
    auto emptyTitle = tree.add(QStringLiteral("AXButton"));
    tree.set(emptyTitle, QStringLiteral("AXTitle"), AXValue(QString()));
    tree.set(emptyTitle, QStringLiteral("AXDescription"), AXValue(QStringLiteral("ignored")));
    tree.set(group, QStringLiteral("AXTabs"), AXValue(std::vector<AXElement>{emptyTitle, listed}));
    tree.addChild(window, empty);
    tree.addChild(window, group);
    std::shared_ptr<WindowAccess> access;
    auto w = windowIn(tree, access, window);
    auto found = tabs(access, w);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, QStringLiteral("from description"));
}

TEST_F(TabSearchTest, GroupWithoutTabsAttributeUsesRadioAndTabChildren) {
    TreeAccessibility tree;
    auto window = tree.add(QStringLiteral("AXWindow"));
    auto group = tree.add(QStringLiteral("AXTabGroup"));
    // The accepted roles are AXRadioButton and AXTab. The plain button has a title as well, so its
    // role is what leaves it out.
    for (auto [role, title] : {std::pair{"AXRadioButton", "r"}, {"AXTab", "t"}, {"AXButton", "b"}}) {
        auto e = tree.add(QString::fromLatin1(role));
        tree.set(e, QStringLiteral("AXTitle"), AXValue(QString::fromLatin1(title)));
        tree.addChild(group, e);
    }
    tree.addChild(window, group);
    std::shared_ptr<WindowAccess> access;
    auto w = windowIn(tree, access, window);
    auto found = tabs(access, w);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].title, QStringLiteral("r"));
    EXPECT_EQ(found[1].title, QStringLiteral("t"));
}

class FocusedTitleTest : public WindowFixture {};

TEST_F(FocusedTitleTest, TrimsAndKeepsAnEmptyTitle) {
    // A title that is blank after trimming is still an answer, and differs from having none: the
    // optional must hold a value in each case.
    struct Case {
        QString title;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral("  Rapport\n"), QStringLiteral("Rapport")},
        {QStringLiteral(" \n\t "), QString()},
        {QStringLiteral("Plain"), QStringLiteral("Plain")},
    };
    for (auto& c : cases) {
        // Each case starts from an empty scenario, or the windows of earlier cases would pile up
        // under the same process. The reset also removes the screen and the permission, so both
        // are put back; without the permission there would be no title to read.
        scenario = {};
        scenario.screens.push_back({1, QStringLiteral("S"), QRectF(0, 0, 1512, 982), {}, 2.0, true});
        scenario.permissions[QStringLiteral("accessibility")] = true;
        app(501, QStringLiteral("Notes"));
        window(501, c.title, QRectF(0, 0, 400, 300));
        load();
        auto access = WindowAccess::make(mac.accessibility());
        auto title = run(access->focusedTitle(501));
        ASSERT_TRUE(title.has_value()) << c.title.toStdString();
        EXPECT_EQ(*title, *c.expected);
        // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
        // apart. This line rejects a null title where the expected one is not null.
        EXPECT_FALSE(title->isNull() && !c.expected->isNull());
    }
}

TEST_F(FocusedTitleTest, NoFocusedWindowOrNoPermissionGivesNone) {
    app(501, QStringLiteral("Empty"));
    app(502, QStringLiteral("Notes"));
    window(502, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    load();
    auto access = WindowAccess::make(mac.accessibility());
    EXPECT_FALSE(run(access->focusedTitle(501)));
    // Shows that 502 does have a focused window, so the empty answers further down come from the
    // lost permission.
    EXPECT_TRUE(run(access->focusedIdentity(502)));
    // The access object was made while permission was granted. Its later calls must still notice
    // that it is gone.
    mac.desktop().setAccessibilityTrusted(false);
    EXPECT_FALSE(run(access->focusedTitle(502)));
    EXPECT_FALSE(run(access->focusedIdentity(502)));
    EXPECT_TRUE(run(access->read(502)).empty());
}

}  // namespace
}  // namespace ovinta::test
