// Quitting from the panel, and applications and spaces changing under an open session.
#include "session_fixture.h"

#include "boards/views/module_view.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/views/widget_button_item.h"
#include "platform/workspace.h"
#include "model/style_book.h"
#include "launcher/app_launcher.h"
#include "windows/window_catalog.h"
#include "windows/window_thumbnails.h"

#include <QGraphicsScene>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// A stay-open session with its panel revealed.
class OpenPanelTest : public SessionTest {
protected:
    void SetUp() override {
        // Must be stored before `start()`. With it off the panel is revealed without a delay, so
        // the tests can act on an open panel straight away, and releasing Command does not close
        // it.
        defaults.set("selectOnRelease", false);
        start();
        pressCommandTab();
        ASSERT_TRUE(rec->isRevealed());
    }
    // Gives the position in the current session, or -1 when the application is not in it.
    // Positions shift when an application quits, so ask again after each change.
    int positionOf(const char* bundle) {
        const auto pids = sessionPids();
        for (std::size_t i = 0; i < pids.size(); ++i)
            if (pids[i] == pidOf(bundle)) return int(i);
        return -1;
    }
    void select(int index) {
        // Writes the selection directly instead of stepping to it. Both indexes get the same
        // value, as if there had been no wrap, and the other fields keep what they held.
        GallerySelection s = selection();
        s.index = s.unwrappedIndex = index;
        switcher->interaction().setValue(s);
    }
    bool running(const char* bundle) { return mac.workspace().application(pidOf(bundle)) != nullptr; }
};

TEST_F(OpenPanelTest, FinderIsNeverQuit) {
    const int finder = positionOf("com.apple.finder");
    ASSERT_GE(finder, 0);
    select(finder);
    const int beeps = mac.desktop().beepCount();
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    // The refusal is heard as exactly one beep, and the panel stays up.
    EXPECT_EQ(mac.desktop().beepCount(), beeps + 1);
    EXPECT_TRUE(running("com.apple.finder"));
    EXPECT_TRUE(rec->isRevealed());
    // Nor through the tile's controls.
    switcher->quitFromWidget(switcher->apps()[std::size_t(finder)], false);
    EXPECT_TRUE(running("com.apple.finder"));
}

// The tiles' hover quit button: a target for applications that may be quit, whose action opens
// the quit menu; none for Finder or outside the list.
TEST_F(OpenPanelTest, QuitControlTargetsOnlyQuittableApplications) {
    const int finder = positionOf("com.apple.finder");
    const int mail = positionOf("com.apple.mail");
    ASSERT_GE(finder, 0);
    ASSERT_GE(mail, 0);
    EXPECT_FALSE(switcher->quitControl(finder));
    EXPECT_FALSE(switcher->quitControl(-1));
    // One past the last tile; together with -1 this covers both ends of the valid range.
    EXPECT_FALSE(switcher->quitControl(int(switcher->apps().size())));
    auto target = switcher->quitControl(mail);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->pid, pidOf("com.apple.mail"));
    EXPECT_EQ(target->name, QStringLiteral("Mail"));
    // The fixture's menu answers with this pick, so it has to be set before the menu opens.
    menuPick = QuitMenu::Action::quit;
    target->showMenu();
    runtime.runUntilIdle();
    EXPECT_FALSE(running("com.apple.mail"));
}

TEST_F(OpenPanelTest, QuitRemovesTheTileAndKeepsTheSelectionInPlace) {
    const int mail = positionOf("com.apple.mail");
    ASSERT_GT(mail, 0);
    select(mail);
    const auto before = sessionPids();
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    EXPECT_FALSE(running("com.apple.mail"));
    EXPECT_TRUE(switcher->sessionOpen());
    EXPECT_EQ(sessionPids().size(), before.size() - 1);
    EXPECT_EQ(selection().index, mail);  // the next application took its place
    // The index stays and the list closes up around it: if Mail was at 3, the application from 4
    // is now at 3. This needs an application after Mail in the list.
    EXPECT_EQ(sessionPids()[std::size_t(mail)], before[std::size_t(mail) + 1]);
    EXPECT_TRUE(rec->isRevealed());
}

TEST_F(OpenPanelTest, TerminationBeforeTheSelectionMovesItBack) {
    select(3);
    const auto before = sessionPids();
    // Position 1 is before the selection at 3, so the index must drop to 2 for the same
    // application to stay selected. Leaving the index alone would quietly select its neighbour.
    mac.desktop().terminate(before[1]);
    runtime.runUntilIdle();
    EXPECT_EQ(selection().index, 2);
    EXPECT_EQ(sessionPids()[2], before[3]);
}

TEST_F(OpenPanelTest, LastQuittableApplicationEndsTheSession) {
    // A copy taken up front, since the session's own list shrinks with each quit in the loop.
    const auto pids = sessionPids();
    const std::int32_t finder = pidOf("com.apple.finder");
    for (auto pid : pids)
        if (pid != finder) {
            auto app = mac.workspace().application(pid);
            switcher->quitFromWidget(app, false);
            // Lets each termination reach the switcher before the next quit is asked for. When
            // only Finder is left, the session closes even though Finder still runs.
            runtime.runUntilIdle();
        }
    EXPECT_FALSE(switcher->sessionOpen());
}

TEST_F(OpenPanelTest, ForceQuitCancelledRestoresThePanel) {
    const int mail = positionOf("com.apple.mail");
    auto app = switcher->apps()[std::size_t(mail)];
    menuPick = QuitMenu::Action::force;
    // Picking force quit from the menu does not end the application yet. It opens a confirmation
    // whose answer function lands in `sheetAnswer`, and the session waits until that is called.
    switcher->showQuitMenu(app);
    ASSERT_TRUE(switcher->confirmingForceQuit());
    ASSERT_TRUE(sheetAnswer);
    // While it asks, every action is ignored.
    switcher->handle(ShortcutFilter::Action::cancel(), false, runtime.now());
    EXPECT_TRUE(switcher->sessionOpen());
    const int reveals = rec->count("reveal");
    // The first button backs out and the second confirms. Backing out reveals the panel once more,
    // hence the count of one above the earlier one.
    sheetAnswer(ForceQuitConfirmation::firstButtonResponse);
    runtime.runUntilIdle();
    EXPECT_FALSE(switcher->confirmingForceQuit());
    EXPECT_TRUE(running("com.apple.mail"));
    EXPECT_EQ(rec->count("reveal"), reveals + 1);
    EXPECT_TRUE(rec->isRevealed());
}

TEST_F(OpenPanelTest, ForceQuitConfirmedTerminates) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    // Passing `true` asks for a force quit, which goes to the confirmation without the menu; the
    // application runs on until the second button is answered.
    switcher->quitFromWidget(app, true);
    ASSERT_TRUE(sheetAnswer);
    sheetAnswer(ForceQuitConfirmation::secondButtonResponse);
    runtime.runUntilIdle();
    EXPECT_FALSE(running("com.apple.mail"));
}

TEST_F(OpenPanelTest, AnswerAfterTheSessionEndedDoesNothing) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    switcher->quitFromWidget(app, true);
    // Held in a local so that it can still be called once the session it belongs to has gone.
    auto answer = sheetAnswer;
    switcher->tap().endSession();
    mac.desktop().activate(pidOf("com.apple.Notes"));  // another application comes forward: the session ends
    runtime.runUntilIdle();
    ASSERT_FALSE(switcher->sessionOpen());
    // This is the confirming answer, so only the ended session stands between it and Mail being
    // terminated.
    answer(ForceQuitConfirmation::secondButtonResponse);
    runtime.runUntilIdle();
    EXPECT_TRUE(running("com.apple.mail"));
}

TEST_F(OpenPanelTest, ExternalActivationClosesOriginDoesNot) {
    const std::int32_t origin = switcher->origin();
    // The origin coming forward again does not count as the user leaving, so the session stays.
    // Any other application, such as Notes below, closes it, and without a fade.
    mac.desktop().activate(origin);
    runtime.runUntilIdle();
    EXPECT_TRUE(switcher->sessionOpen());
    mac.desktop().activate(pidOf("com.apple.Notes"));
    runtime.runUntilIdle();
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(rec->names().last(), "dismiss");
}

TEST_F(OpenPanelTest, QuitRequestedThenReleaseClosesWithoutSwitching) {
    const int mail = positionOf("com.apple.mail");
    select(mail);
    // Mail takes the request but goes on running, so it is still in the list and still selected
    // when Command is released.
    mac.desktop().setQuitAnswer(pidOf("com.apple.mail"), SimDesktop::Answer::ignore);
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    // Read after the quit request, so that the comparison below covers the release alone. Once a
    // quit has been asked for, the release closes the panel and does not bring the selected
    // application forward.
    const std::int32_t front = frontPid();
    switcher->handle(ShortcutFilter::Action::chooseOnRelease(), false, runtime.now());
    runtime.runUntilIdle();
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(frontPid(), front);
}

TEST_F(OpenPanelTest, SpaceChangePurgesThumbnails) {
    auto& thumbnails = switcher->thumbnails();
    const int purges = thumbnails.purgeCount();
    mac.desktop().switchSpace();
    runtime.runUntilIdle();
    EXPECT_EQ(thumbnails.purgeCount(), purges + 1);
    // The space counter starts at zero in this session, so one switch gives 1 and exactly one
    // purge.
    EXPECT_EQ(switcher->spaces(), 1);
}

}  // namespace
}  // namespace ovinta::test

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class HandOffTest : public SessionTest {
protected:
    // Puts a window owned by the switcher's own process on the simulated desktop, and remembers
    // the main display so that the system switcher can be shown on the same one. Call it after
    // `start()`.
    void givePanelAWindow() {
        SimDesktop::Window window;
        window.pid = mac.workspace().processIdentifier();
        window.title = QStringLiteral("panel");
        window.frame = QRectF(300, 300, 600, 160);
        panelWindow = mac.desktop().addWindow(window);
        panelDisplay = mac.screenService().mainScreen()->displayID;
    }
};

TEST_F(HandOffTest, SystemSwitcherTakesTheHeldCommand) {
    start();
    givePanelAWindow();
    pressCommandTab();
    runtime.advance(200ms);
    ASSERT_TRUE(rec->isRevealed());
    // The system's own switcher appears while Command is held. Within 120 ms the session must
    // notice, close without a fade and log that it gave up the hold.
    mac.desktop().showSystemSwitcher(panelDisplay);
    runtime.advance(120ms);
    EXPECT_FALSE(switcher->sessionOpen());
    EXPECT_EQ(rec->names().last(), "dismiss");
    EXPECT_TRUE(systemLog.lines().join("\n").contains("Handed off current Command hold to Dock"));
}

TEST_F(HandOffTest, ButtonSessionIsNotWatched) {
    start();
    givePanelAWindow();
    // Puts the program itself in front, as when its settings window is used, before the session is
    // opened without any key held.
    mac.desktop().activate(mac.workspace().processIdentifier());
    runtime.runUntilIdle();
    switcher->showNow();
    runtime.runUntilIdle();
    ASSERT_TRUE(rec->isRevealed());
    // Same window and same display as in the test above, and a longer wait of 200 ms. The only
    // difference is how the session was opened: no Command hold exists to hand over, so it stays
    // open.
    mac.desktop().showSystemSwitcher(panelDisplay);
    runtime.advance(200ms);
    EXPECT_TRUE(switcher->sessionOpen());
}

}  // namespace
}  // namespace ovinta::test

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

TEST_F(SessionTest, CommandQDuringTheDelayClosesAndQuitsNothing) {
    start();
    pressCommandTab();
    const auto pids = sessionPids();
    // The panel is not visible yet, so the user cannot see what is selected. Command-Q then ends
    // the session and leaves every listed application running.
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    EXPECT_FALSE(switcher->sessionOpen());
    for (auto pid : pids) EXPECT_TRUE(mac.workspace().application(pid)) << pid;
}

TEST_F(OpenPanelTest, OwnActivationUnderTheConfirmationKeepsTheSession) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    switcher->quitFromWidget(app, true);
    ASSERT_TRUE(switcher->confirmingForceQuit());
    // Activating the program itself is not the user moving to another application, so unlike Notes
    // in the earlier test it must not end the session while the confirmation is up.
    mac.desktop().activate(mac.workspace().processIdentifier());
    runtime.runUntilIdle();
    EXPECT_TRUE(switcher->sessionOpen());
}

TEST_F(OpenPanelTest, RefusedQuitSaysSoAndKeepsThePanel) {
    const int mail = positionOf("com.apple.mail");
    select(mail);
    // Unlike an ignored quit, a refusal is known at once: it gives one beep and a message naming
    // the application, and the panel stays so the user can go on.
    mac.desktop().setQuitAnswer(pidOf("com.apple.mail"), SimDesktop::Answer::refuse);
    const int beeps = mac.desktop().beepCount();
    switcher->handle(ShortcutFilter::Action::quitSelection(), false, runtime.now());
    runtime.runUntilIdle();
    EXPECT_EQ(message(), "Kunne ikke avslutte Mail.");
    EXPECT_EQ(mac.desktop().beepCount(), beeps + 1);
    EXPECT_TRUE(rec->isRevealed());
}

TEST_F(OpenPanelTest, MenuWithoutASessionDoesNothing) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    menuPick = QuitMenu::Action::quit;
    // Ends the session after the application was looked up, so the menu call below arrives with a
    // good application but nothing to act in.
    switcher->handle(ShortcutFilter::Action::dismiss(), false, runtime.now());
    switcher->showQuitMenu(app);  // no session any more: nothing happens
    runtime.runUntilIdle();
    EXPECT_TRUE(running("com.apple.mail"));
}

TEST_F(OpenPanelTest, StaleMenuPickIsDropped) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    menuPick = QuitMenu::Action::quit;
    // The session ends while the menu is up, and a new one begins.
    duringMenu = [this] {
        switcher->handle(ShortcutFilter::Action::dismiss(), false, runtime.now());
        switcher->handle(ShortcutFilter::Action::cycle(1), true, runtime.now());
    };
    switcher->showQuitMenu(app);
    runtime.runUntilIdle();
    EXPECT_TRUE(running("com.apple.mail"));
}

TEST_F(OpenPanelTest, MenuQuitQuitsAndTurnsTheSessionStayOpen) {
    auto app = switcher->apps()[std::size_t(positionOf("com.apple.mail"))];
    menuPick = QuitMenu::Action::quit;
    switcher->showQuitMenu(app);
    runtime.runUntilIdle();
    EXPECT_FALSE(running("com.apple.mail"));
    // The tap must leave its quit state once the menu is done, and the session stays open although
    // the application it was opened for has gone.
    EXPECT_FALSE(switcher->tap().confirmingQuit());
    EXPECT_TRUE(switcher->sessionOpen());
}

TEST_F(SessionTest, FokusWithoutTitlesOrCardsLoadsNoWindows) {
    start();
    GalleryStyle style = switcher->looks().current();
    // Only the layout is changed. With per-window stepping not switched on, "Fokus" lists
    // applications, so no window read is started and the catalog stays empty.
    style.layout = GalleryStyle::Layout::focus;
    switcher->looks().setCurrent(style);
    pressCommandTab();
    runtime.advance(200ms);
    EXPECT_FALSE(switcher->selectsWindows());
    EXPECT_FALSE(switcher->catalog().discovering());
    EXPECT_TRUE(switcher->catalog().entries().empty());
}

TEST_F(SessionTest, OpeningAUrlThatFailsSaysSo) {
    start();
    switcher->open(QUrl::fromLocalFile("/nowhere/Rapport.pdf"));
    // The message uses just the last part of the path, and it is there as soon as `open` returns.
    EXPECT_EQ(message(), "Kunne ikke åpne Rapport.pdf.");
}

TEST_F(SessionTest, AFilesTileOpensAMissingFileThroughTheCoordinatorWhichSaysSo) {
    start();
    GalleryConfiguration config = switcher->library().config();
    config.files = {QUrl::fromLocalFile("/nowhere/rapport.pdf")};
    switcher->library().setConfig(config);
    QGraphicsScene scene;
    // The tile is handed the real switcher, so its rows open files through it. The scene owns the
    // tile from `addItem` on, and being a local it destroys the tile while the switcher is still
    // alive.
    auto* tile = new ModuleView(GalleryModule::files, *switcher, switcher->library(), switcher->catalog(), false, false,
                                std::nullopt, WidgetEnvironment{}, {}, QSizeF(300, 200));
    scene.addItem(tile);
    ASSERT_TRUE(tile->rows());
    // Cell 0 is the row of the single configured file. Clicking it must give the same message as
    // calling `open` directly, which shows the tile does not open files on its own.
    auto* row = dynamic_cast<WidgetButtonItem*>(tile->rows()->cell(0));
    ASSERT_TRUE(row);
    row->click();
    EXPECT_EQ(message(), "Kunne ikke åpne rapport.pdf.");
}

TEST_F(SessionTest, RecorderSuspendsTheLauncher) {
    start();
    // While a shortcut is being recorded the launcher must not react to the keys pressed, so it is
    // suspended and then released by the matching `false` call.
    switcher->recordingShortcut(true);
    EXPECT_TRUE(switcher->launcher().suspended());
    switcher->recordingShortcut(false);
    EXPECT_FALSE(switcher->launcher().suspended());
}

}  // namespace
}  // namespace ovinta::test
