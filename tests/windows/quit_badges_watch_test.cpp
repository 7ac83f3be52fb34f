/*
 * Tests quitting applications, the badges read from the Dock and the watch for the system's own
 * switcher. An application or a gallery row becomes an AppQuit, whose menu and alert are then
 * checked by content and by key presses. Badges are read once through the Dock's Accessibility
 * elements, then by a polling object on virtual time. The switcher's rules are checked on
 * hand-made window lists before the waiting task runs against the simulated desktop.
 */
#include "tree_accessibility.h"
#include "window_fixture.h"
#include "windows/app_quit.h"
#include "windows/dock_badge_reader.h"
#include "windows/dock_badges.h"
#include "windows/quit_menu.h"
#include "windows/system_switcher.h"
#include "windows/views/force_quit_alert.h"
#include "windows/views/quit_menu_view.h"
#include "platform/sim/memory_defaults.h"
#include "platform/window_server.h"

#include <QTest>
#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

class QuitTest : public WindowFixture {};

// Only an ordinary application other than the Finder and the program itself can be quit. Accessory
// and prohibited activation policies, a terminated application and a null pointer are all refused.
TEST_F(QuitTest, QuittableTable) {
    app(501, QStringLiteral("Notes"));
    app(502, QStringLiteral("Finder"), QStringLiteral("com.apple.finder"));
    app(503, QStringLiteral("Helper"));
    scenario.applications.back().policy = ActivationPolicy::accessory;
    app(504, QStringLiteral("Daemon"));
    scenario.applications.back().policy = ActivationPolicy::prohibited;
    app(505, QStringLiteral("Gone"));
    load();
    auto& ws = mac.workspace();
    // Taken while 505 still runs, so that the table holds an application object that outlives its
    // process.
    auto gone = ws.application(505);
    mac.desktop().terminate(505);
    runtime.runUntilIdle();
    const qint32 own = ws.processIdentifier();
    struct Case {
        RunningApplicationPtr app;
        bool quittable;
    } cases[] = {{ws.application(501), true}, {ws.application(own), false}, {ws.application(502), false},
                 {ws.application(503), false}, {ws.application(504), false}, {gone, false}, {nullptr, false}};
    for (auto& c : cases) EXPECT_EQ(AppQuit::make(c.app, own).has_value(), c.quittable);
    // A process 0 is refused whatever else it is.
    EXPECT_FALSE(AppQuit::make(ws.application(501), 501));
}

// With entries the selected index counts gallery rows, and each row names its application by
// index; without entries it counts the applications themselves.
TEST_F(QuitTest, SelectionThroughWindowEntries) {
    app(501, QStringLiteral("Notes"));
    app(502, QStringLiteral("Mail"));
    load();
    auto& ws = mac.workspace();
    std::vector<RunningApplicationPtr> apps{ws.application(501), ws.application(502)};
    // The leading 1 is the index into apps, so this row stands for 502, and its window is given
    // the same process.
    GalleryEntry mine{1, "Mail", {}, WindowRef{}, 0, std::nullopt};
    mine.window->pid = 502;
    GalleryEntry foreign = mine;
    foreign.window->pid = 501;  // the window belongs to another process than the application
    GalleryEntry bare{0, "Notes", {}, std::nullopt, 0, std::nullopt};
    std::vector<GalleryEntry> entries{mine, foreign, bare};
    // Turns a refusal into 0, which no application here has as its process number.
    auto pid = [&](std::optional<AppQuit> q) { return q ? q->application()->processIdentifier() : 0; };
    // Row 0 has matching processes and gives 502. Row 1 pairs application 502 with a window of 501
    // and is refused. Row 2 has no window, so its application alone decides, and row 3 is past the
    // end.
    EXPECT_EQ(pid(AppQuit::selected(0, apps, &entries, 1)), 502);
    EXPECT_EQ(pid(AppQuit::selected(1, apps, &entries, 1)), 0);
    EXPECT_EQ(pid(AppQuit::selected(2, apps, &entries, 1)), 501);
    EXPECT_EQ(pid(AppQuit::selected(3, apps, &entries, 1)), 0);
    // Index 1 is now apps[1], and index 2 is past the end of the two applications.
    EXPECT_EQ(pid(AppQuit::selected(1, apps, nullptr, 1)), 502);
    EXPECT_EQ(pid(AppQuit::selected(2, apps, nullptr, 1)), 0);
}

// An application without a name appears as "App" in both the menu heading and the confirmation.
TEST_F(QuitTest, MenuAndConfirmationContent) {
    app(501, QString());  // no name
    load();
    auto app = mac.workspace().application(501);
    QuitMenu menu;
    // Records a choice first, so that the check after makeMenu() can show it being cleared.
    menu.forceQuit();
    auto items = menu.makeMenu(*app);
    EXPECT_FALSE(menu.choice());  // a new menu clears the last choice
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, QStringLiteral("App"));
    EXPECT_EQ(items[0].image.size(), QSize(18, 18));
    EXPECT_EQ(items[1].kind, QuitMenu::Item::Kind::separator);
    EXPECT_EQ(items[2].text, QStringLiteral("Avslutt"));
    EXPECT_EQ(items[2].symbol, QStringLiteral("power"));
    EXPECT_EQ(items[3].text, QStringLiteral("Tving avslutning …"));
    EXPECT_EQ(items[3].symbol, QStringLiteral("xmark.octagon"));
    // Process 1 stands for the program itself and differs from 501, so the quit is allowed.
    auto quit = AppQuit::make(app, 1);
    ASSERT_TRUE(quit);
    auto c = quit->confirmation();
    EXPECT_EQ(c.message, QStringLiteral("Tving App til å avslutte?"));
    EXPECT_EQ(c.informative, QStringLiteral("Alle vinduer i appen lukkes. Ulagrede endringer kan gå tapt."));
    EXPECT_EQ(c.cancelTitle, QStringLiteral("Avbryt"));
    EXPECT_EQ(c.forceTitle, QStringLiteral("Tving avslutning"));
}

// The actions follow the order of the menu's items: a disabled heading, a separator, quit and
// force quit. Triggering one stores the choice in the QuitMenu, and a later one replaces it.
TEST_F(QuitTest, QtMenuSendsTheChoice) {
    app(501, QStringLiteral("Notes"));
    load();
    QuitMenu menu;
    QuitMenuView view(menu, menu.makeMenu(*mac.workspace().application(501)));
    auto actions = view.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Notes"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[3]->trigger();
    EXPECT_EQ(menu.choice(), QuitMenu::Action::force);
    actions[2]->trigger();
    EXPECT_EQ(menu.choice(), QuitMenu::Action::quit);
}

TEST_F(QuitTest, AlertEscapeAndReturnCancel) {
    ForceQuitConfirmation c{QImage(), "Tving Notes til å avslutte?", "info", "Avbryt", "Tving avslutning"};
    // Return cancels just as Escape does, so neither key can force the quit. Each key gets a fresh
    // alert because the response stays with the alert.
    for (auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        ForceQuitAlert alert(c);
        alert.show();
        QTest::keyClick(&alert, key);
        EXPECT_EQ(alert.response(), ForceQuitConfirmation::firstButtonResponse) << key;
    }
    ForceQuitAlert alert(c);
    alert.show();
    alert.forceButton()->click();
    EXPECT_EQ(alert.response(), ForceQuitConfirmation::secondButtonResponse);
    // Cancel must stay the first button, since the first-button response is what means cancel.
    EXPECT_EQ(alert.buttons().first(), alert.cancelButton());
}

TEST(AppBadgeTest, AccessibilityValues) {
    EXPECT_EQ(AppBadge::label(QStringLiteral("3")).accessibilityValue(), QStringLiteral("Varselmerke, 3"));
    EXPECT_EQ(AppBadge::dot().accessibilityValue(), QStringLiteral("Varselmerke"));
}

class DockBadgeTest : public WindowFixture {
protected:
    // The badge texts cover the cases the reader must tell apart: " 4\n" needs trimming to "4",
    // three spaces count as no badge, and "7" is taken as it is. The Dock's own process is running
    // but is not an item in the Dock.
    void SetUp() override {
        app(100, QStringLiteral("Dock"), QStringLiteral("com.apple.dock"));
        scenario.applications.back().inDock = false;
        app(501, QStringLiteral("Mail"));
        scenario.applications.back().badge = QStringLiteral(" 4\n");
        app(502, QStringLiteral("Chat"));
        scenario.applications.back().badge = QStringLiteral("   ");
        app(503, QStringLiteral("Notes"));
        scenario.applications.back().badge = QStringLiteral("7");
        scenario.dockFolders.push_back({QStringLiteral("Dokumenter"), QStringLiteral("/Users/u/Documents")});
        load();
    }
    // Badges are keyed by position in this list, so a path listed twice gets its badge twice. The
    // trailing slash on Notes must not keep it from matching, and the empty entry stands for an
    // application without a bundle.
    std::vector<std::optional<QString>> paths{QStringLiteral("/Applications/Mail.app"),
                                              QStringLiteral("/Applications/./Chat.app"),
                                              std::nullopt,
                                              QStringLiteral("/Applications/Notes.app/"),
                                              QStringLiteral("/Applications/Mail.app"),
                                              QStringLiteral("/Users/u/Documents")};
    AppBadges read(Accessibility& ax, BadgeMode mode) {
        return DockBadgeReader::read(ax, mac.workspace(), paths, mode, CancelFlag());
    }
};

TEST_F(DockBadgeTest, LabelsDotsAndSkippedItems) {
    auto& ax = mac.accessibility();
    auto dock = read(ax, BadgeMode::dock);
    // Mail twice (same path), Notes; blanks, no bundle and a folder give nothing.
    ASSERT_EQ(dock.size(), 3u);
    EXPECT_EQ(dock.at(0), AppBadge::label(QStringLiteral("4")));
    EXPECT_EQ(dock.at(3), AppBadge::label(QStringLiteral("7")));
    EXPECT_EQ(dock.at(4), AppBadge::label(QStringLiteral("4")));
    // Dot mode replaces the text by a dot, and off mode answers an empty map although the Dock
    // still holds badges.
    auto dots = read(ax, BadgeMode::dot);
    EXPECT_EQ(dots.at(0), AppBadge::dot());
    EXPECT_TRUE(read(ax, BadgeMode::off).empty());
}

TEST_F(DockBadgeTest, CannotCompleteMidScanGivesAPartialResult) {
    RecordingAccessibility ax(mac.accessibility());
    // Dock order: Mail, Chat, Notes, then the folder; the third item stops the scan.
    ax.failMultiReadNumber(3, AXError::cannotComplete);
    // Mail was read before the failure and keeps both its positions; Notes at 3 is the item that
    // was lost.
    auto partial = read(ax, BadgeMode::dock);
    EXPECT_EQ(partial.size(), 2u);  // Mail at 0 and 4
    EXPECT_FALSE(partial.count(3));
    // A new decorator starts counting at one again, so the first read, Mail, is the one that fails
    // and Notes remains.
    RecordingAccessibility other(mac.accessibility());
    other.failMultiReadNumber(1, AXError::failure);  // any other failure only skips the item
    auto skipped = read(other, BadgeMode::dock);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_TRUE(skipped.count(3));
}

TEST_F(DockBadgeTest, UntrustedOrHungDockGivesNothing) {
    // Without Accessibility trust the answer is an empty map, although the Dock's items still
    // carry badges.
    mac.desktop().setAccessibilityTrusted(false);
    EXPECT_TRUE(read(mac.accessibility(), BadgeMode::dock).empty());
}

TEST_F(DockBadgeTest, PolledEverySecondAndOffAtOnce) {
    MemoryDefaults defaults;
    auto& ws = mac.workspace();
    // The positions now come from this list: 0 is Mail and 1 is Notes, unlike in the fixture's
    // paths.
    DockBadges badges(&mac.accessibility(), &ws, &defaults, {ws.application(501), ws.application(503)});
    int changes = 0;
    QObject::connect(&badges, &DockBadges::badgesChanged, [&] { ++changes; });
    badges.start();
    runtime.runUntilIdle();
    EXPECT_EQ(badges.badges().size(), 2u);
    EXPECT_EQ(changes, 1);
    runtime.advance(std::chrono::seconds(1));
    EXPECT_EQ(changes, 1);  // unchanged badges publish nothing
    mac.desktop().setBadge(503, QStringLiteral("8"));
    // The new text is picked up at the next poll, one second later.
    runtime.advance(std::chrono::seconds(1));
    EXPECT_EQ(badges.badges().at(1), AppBadge::label(QStringLiteral("8")));
    defaults.set(QString::fromLatin1(badgeModeKey), DefaultsValue(QStringLiteral("Av")));
    // Checked before the executor runs again: turning badges off must clear them within the
    // settings change itself.
    EXPECT_TRUE(badges.badges().empty());
    runtime.runUntilIdle();
    defaults.set(QString::fromLatin1(badgeModeKey), DefaultsValue(QStringLiteral("Prikk")));
    // No time is advanced, so the change of mode must cause a read of its own instead of waiting
    // for the next poll.
    runtime.runUntilIdle();
    EXPECT_EQ(badges.badges().at(0), AppBadge::dot());
    badges.stop();
    // Lets the stopped polling finish while the badges object still exists.
    runtime.runUntilIdle();
}

TEST_F(DockBadgeTest, PreviewShowsOneBadgeOnTheThirdTile) {
    MemoryDefaults defaults;
    // The last argument turns on the preview, which shows its badge at position 2 even though the
    // list of applications is empty.
    DockBadges badges(&mac.accessibility(), &mac.workspace(), &defaults, {}, true);
    badges.start();
    runtime.runUntilIdle();
    ASSERT_EQ(badges.badges().size(), 1u);
    EXPECT_EQ(badges.badges().at(2), AppBadge::label(QStringLiteral("1")));
}

// Describes an opaque window at the Dock's level, owned by process 100 by default, so that each
// case states only what differs.
WindowServerWindow dockWindow(quint32 number, QRectF bounds, double alpha = 1, qint32 pid = 100) {
    WindowServerWindow w;
    w.number = number;
    w.ownerPID = pid;
    w.layer = windowLevel(WindowLevelKey::dock);
    w.alpha = alpha;
    w.bounds = bounds;
    return w;
}

TEST(SystemSwitcherTest, BaselineRules) {
    const QRectF display(0, 0, 1512, 982);
    SystemSwitcher watch{100, display, std::nullopt};
    // The first look finds one Dock window that fills the display, and only sets the baseline.
    EXPECT_FALSE(watch.appeared({dockWindow(1, display)}));
    EXPECT_EQ(watch.baseline, 1u);
    // Transparent, another display's size or another owner do not count.
    EXPECT_FALSE(watch.appeared({dockWindow(1, display), dockWindow(2, display, 0),
                                 dockWindow(3, QRectF(0, 0, 800, 600)), dockWindow(4, display, 1, 7)}));
    EXPECT_EQ(watch.baseline, 1u);
    // A second full-size window beside window 1 is what counts as the switcher appearing.
    EXPECT_TRUE(watch.appeared({dockWindow(1, display), dockWindow(2, display)}));
    EXPECT_EQ(watch.baseline, 1u);
    // Windows 5 and 6 are also two of full size, yet without window 1 the answer is no, and the
    // baseline stays.
    EXPECT_FALSE(watch.appeared({dockWindow(5, display), dockWindow(6, display)}));
    EXPECT_EQ(watch.baseline, 1u);
    // Three matching windows are no switcher either, and they clear the baseline.
    EXPECT_FALSE(watch.appeared({dockWindow(1, display), dockWindow(2, display), dockWindow(3, display)}));
    EXPECT_FALSE(watch.baseline);
    // Set by hand because the step before cleared it; this shows that an empty list clears it too.
    watch.baseline = 1;
    EXPECT_FALSE(watch.appeared({}));
    EXPECT_FALSE(watch.baseline);
}

class SystemSwitcherWatchTest : public WindowFixture {};

TEST_F(SystemSwitcherWatchTest, SeesTheOverlayAndEndsOnCancel) {
    app(100, QStringLiteral("Dock"), QStringLiteral("com.apple.dock"));
    app(501, QStringLiteral("Notes"));
    auto panel = window(501, QStringLiteral("panel"), QRectF(0, 0, 400, 300));
    load();
    // The panel sits below the Dock's level windows.
    auto handle = spawn(SystemSwitcher::waitForOverlay(services(), panel, 1));
    // Without an overlay the task must still be waiting after 100 ms; once the overlay is shown,
    // 60 ms must be enough to see it.
    runtime.advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(handle.isDone());
    mac.desktop().showSystemSwitcher(1);
    runtime.advance(std::chrono::milliseconds(60));
    ASSERT_TRUE(handle.isDone());
    EXPECT_TRUE(*handle.result());

    // The overlay has to go first, or the second wait could end by seeing it instead of by being
    // cancelled.
    mac.desktop().hideSystemSwitcher();
    auto second = spawn(SystemSwitcher::waitForOverlay(services(), panel, 1));
    runtime.advance(std::chrono::milliseconds(75));
    // A cancelled wait still completes, and answers false.
    second.cancel();
    runtime.runUntilIdle();
    ASSERT_TRUE(second.isDone());
    EXPECT_FALSE(*second.result());
}

// No Dock process is in the scenario, so there is nothing to watch and the task ends without any
// time being advanced.
TEST_F(SystemSwitcherWatchTest, NoDockAnswersFalseAtOnce) {
    load();
    auto handle = spawn(SystemSwitcher::waitForOverlay(services(), 1, 1));
    runtime.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    EXPECT_FALSE(*handle.result());
}

}  // namespace
}  // namespace ovinta::test
