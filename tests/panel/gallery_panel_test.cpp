/*
 * Drives the gallery panel through its whole life against a simulated desktop and a fake host:
 * prepare builds the content for a screen, reveal shows it and takes keys, dismiss removes it at
 * once or hands it to a fading ghost. The fixture supplies the panel, the host whose style, apps
 * and selection feed the content, and a runtime whose queued work runs when a test calls
 * runUntilIdle. Several tests therefore check a state both before and after that call. Others
 * cover placement, key tables and fade durations without a panel, render pixels, or save
 * screenshots to look at.
 */
#include "panel_fixture.h"

#include "panel/badge_overlay.h"
#include "panel/gallery_items.h"
#include "panel/panel_fade.h"
#include "panel/panel_keys.h"
#include "panel/panel_placement.h"
#include "panel/panel_presentation.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/device_image.h"
#include "panel/views/panel_caption.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/panel_transition.h"
#include "panel/views/quit_hover_item.h"

#include <QPointer>
#include <QTest>

namespace ovinta::test {
namespace {

using namespace panel_keys;

// --- Screen choice ---

TEST_F(PanelTest, PointerPicksTheScreenAndAVisiblePanelKeepsIt) {
    const auto screens = mac.screenService().screens();
    ASSERT_EQ(screens.size(), 2u);
    mac.desktop().setPointerLocation(screens[1].frame.center());
    // The second argument asks for staging, which orders the panel front while it is still
    // transparent. Here it is false, so the panel stays hidden until reveal.
    panel->prepare(host, false);
    ASSERT_TRUE(panel->isPrepared());
    EXPECT_EQ(panel->screen()->displayID, screens[1].displayID);
    EXPECT_TRUE(screens[1].visibleFrame.contains(panel->frame()));
    panel->reveal();
    ASSERT_TRUE(panel->isVisible());

    mac.desktop().setPointerLocation(screens[0].frame.center());
    // The pointer is now on the other display, but the panel is already visible, so preparing it
    // again must not make it jump there.
    panel->prepare(host, true);
    EXPECT_EQ(panel->screen()->displayID, screens[1].displayID);
    // Staging a visible panel neither hides it nor makes it transparent.
    EXPECT_EQ(panel->alpha(), 1);

    // Once the panel is hidden the pointer decides again, and the next prepare lands on the first
    // display.
    panel->dismiss(false);
    panel->prepare(host, false);
    EXPECT_EQ(panel->screen()->displayID, screens[0].displayID);
}

TEST(PanelPlacement, ScreenRules) {
    ScreenInfo a{1, QStringLiteral("a"), QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 90)};
    ScreenInfo b{2, QStringLiteral("b"), QRectF(100, 0, 100, 100), QRectF(100, 0, 100, 100)};
    EXPECT_EQ(PanelPlacement::screen(false, std::nullopt, {a, b}, QPointF(150, 50), a)->displayID, 2u);
    // Between the displays: the main screen.
    EXPECT_EQ(PanelPlacement::screen(false, std::nullopt, {a, b}, QPointF(500, 50), a)->displayID, 1u);
    // With the first argument true the current screen b wins over the pointer, which is on a.
    EXPECT_EQ(PanelPlacement::screen(true, b, {a, b}, QPointF(50, 50), a)->displayID, 2u);
    EXPECT_FALSE(PanelPlacement::screen(false, std::nullopt, {}, QPointF(0, 0), std::nullopt));
    // Frames are centred and rounded outward.
    EXPECT_EQ(PanelPlacement::frame(QSizeF(10.5, 10), QRectF(0, 0, 100, 100)), QRectF(44, 45, 12, 10));
}

TEST(PanelPlacement, FocusBandIsSymmetricAboutTheMidLine) {
    // Event space: the menu bar takes the top 25 points, the Dock the bottom 70.
    ScreenInfo s{1, QStringLiteral("s"), QRectF(0, 0, 1000, 800), QRectF(0, 70, 1000, 705)};
    // The visible frame spans y from 70 to 775, which leaves 330 points on one side of the mid
    // line at 400 and 375 on the other. The band takes the smaller side twice, less 32, so its
    // height is 628 and its centre stays at 400.
    const QRectF band = PanelPlacement::available(s, GalleryStyle::Layout::focus);
    EXPECT_DOUBLE_EQ(band.center().y(), 400);
    EXPECT_DOUBLE_EQ(band.height(), 2 * 330 - 32);  // limited by the Dock side (400 - 70)
    // The row layout is not held to the mid line: it gets the visible frame less 15 points on each
    // side.
    EXPECT_EQ(PanelPlacement::available(s, GalleryStyle::Layout::row), QRectF(15, 85, 970, 675));
    EXPECT_EQ(PanelPlacement::title(GalleryStyle::Layout::focus), QStringLiteral("Ovinta · Fokus"));
    EXPECT_EQ(PanelPlacement::title(GalleryStyle::Layout::grid), QStringLiteral("Ovinta · Galleri"));
}

TEST_F(PanelTest, NoScreenLeavesThePanelUnprepared) {
    mac.screenService().setScreens({});
    panel->prepare(host, true);
    EXPECT_FALSE(panel->isPrepared());
    // reveal on an unprepared panel must do nothing, so a caller need not ask for the screen
    // first.
    panel->reveal();
    EXPECT_FALSE(panel->isRevealed());
    EXPECT_FALSE(panel->isVisible());
}

// --- Checkpoints ---

TEST_F(PanelTest, FailedCheckpointKeepsTheOldContentAndStaysOrderedOut) {
    panel->prepare(host, false);
    ASSERT_TRUE(panel->isPrepared());
    PanelContentView* old = panel->contentView();
    ASSERT_TRUE(old);

    // Before the new content is installed (second checkpoint).
    int calls = 0;
    // The callback is asked at each checkpoint and false stops the work there. The count makes it
    // fail at a chosen one: here the second call returns false. The earlier successful prepare
    // does not carry over, so the panel is unprepared although its old content is still in place.
    panel->prepare(host, false, [&] { return ++calls < 2; });
    EXPECT_FALSE(panel->isPrepared());
    EXPECT_EQ(panel->contentView(), old);
    EXPECT_FALSE(panel->isVisible());
    panel->reveal();
    EXPECT_FALSE(panel->isRevealed());

    // Right after staging ordered the panel front: transparent and click-through until dismissed.
    calls = 0;
    // The fourth checkpoint comes after the panel has been ordered front. Giving up there leaves
    // the window on screen, and what keeps it unseen is alpha 0 together with ignoring the mouse.
    // The caller has to dismiss it.
    panel->prepare(host, true, [&] { return ++calls < 4; });
    EXPECT_FALSE(panel->isPrepared());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_TRUE(panel->ignoresMouse());
    panel->dismiss(false);
    EXPECT_FALSE(panel->isVisible());

    // Only the display is skipped at the last checkpoint: the panel still counts as prepared.
    calls = 0;
    panel->prepare(host, true, [&] { return ++calls < 5; });
    EXPECT_TRUE(panel->isPrepared());
}

// "Rediger" prepares the panel again from inside a click on its content: the old view is still
// in its mouse handler then, so it stays (hidden) until that has returned.
TEST_F(PanelTest, ContentReplacedFromItsOwnClickOutlivesTheClick) {
    panel->prepare(host, false);
    // A QPointer turns null when its object is deleted, so the same variable shows both that the
    // view survives prepare and that it goes later.
    QPointer<PanelContentView> old = panel->contentView();
    ASSERT_TRUE(old);
    panel->prepare(host, false);
    ASSERT_TRUE(old);
    EXPECT_NE(panel->contentView(), old.data());
    EXPECT_FALSE(old->isVisible());
    // Deferred deletion normally waits for the event loop, which does not run in this test, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
}

// Staging lets the window be drawn before anyone can see it. It is ordered front and prepared, but
// transparent and click-through, and reveal then only has to lift both.
TEST_F(PanelTest, StagingDrawsAtAlphaZeroAndRevealShows) {
    host.currentStyle.finish.shadow = false;
    panel->prepare(host, true);
    EXPECT_TRUE(panel->isPrepared());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_TRUE(panel->ignoresMouse());
    EXPECT_FALSE(panel->hasShadow());
    EXPECT_EQ(panel->level(), 3);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Ovinta · Galleri"));
    panel->reveal();
    EXPECT_TRUE(panel->isRevealed());
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_FALSE(panel->ignoresMouse());
    // The return value tells whether a fade-out was started. A dismissal without animation returns
    // false and drops the content at once.
    EXPECT_FALSE(panel->dismiss(false));
    EXPECT_FALSE(panel->isRevealed());
    EXPECT_FALSE(panel->isPrepared());
    EXPECT_FALSE(panel->contentView());
}

TEST_F(PanelTest, EditorOpenShowsItsBoardAtTheEditorLevel) {
    FakeEditor editor;
    editor.focusLayout = true;
    host.editor = &editor;
    panel->prepare(host, false);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Ovinta · Fokus"));
    // The level follows what the panel shows: it is raised while the editor's board is open, and
    // dismiss has to put it back to 3 so that the next ordinary session does not stay raised.
    EXPECT_EQ(panel->level(), 26);
    panel->dismiss(false);
    EXPECT_EQ(panel->level(), 3);
}

TEST_F(PanelTest, ClickAreasOfTheRowAreThePanelFrame) {
    panel->prepare(host, false);
    // The row layout gives one area, the whole panel, whatever the number of apps.
    const auto areas = panel->clickAreas(int(host.sessionApps.size()));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], panel->frame());
    // The frame is in event space on the main screen (the pointer's).
    EXPECT_TRUE(mac.screenService().screens()[0].frame.contains(areas[0]));
}

// --- Items ---

TEST_F(PanelTest, ItemBuilderDetailsAndNames) {
    auto apps = host.sessionApps;
    ASSERT_GE(apps.size(), 3u);
    // The second argument is the process that was active when the session began. Its item reads
    // \"Aktiv nå\", and the item after it in second place reads \"Forrige app\" when the first is
    // the active one.
    auto items = buildGalleryItems(apps, apps[0]->processIdentifier());
    EXPECT_EQ(items[0].detail, QStringLiteral("Aktiv nå"));
    EXPECT_EQ(items[1].detail, QStringLiteral("Forrige app"));
    EXPECT_FALSE(items[2].detail);
    EXPECT_FALSE(items[0].icon.isNull());
    // With the second app active the first gets no detail, and being active takes precedence over
    // being second.
    items = buildGalleryItems(apps, apps[1]->processIdentifier());
    EXPECT_FALSE(items[0].detail);
    EXPECT_EQ(items[1].detail, QStringLiteral("Aktiv nå"));

    SimDesktop::App nameless;
    nameless.bundleIdentifier = QStringLiteral("no.test.nameless");
    nameless.colour = Qt::gray;
    const auto pid = mac.desktop().launch(nameless);
    items = buildGalleryItems({mac.workspace().application(pid)}, 0);
    // An app with no name still needs something to show, so the builder puts in a fixed word.
    EXPECT_EQ(items[0].name, QStringLiteral("App"));
}

TEST_F(PanelTest, RowTitlesReplaceNamesWhenTheOptionIsOn) {
    host.currentStyle.setShowRowTitle(true);
    panel->prepare(host, false);
    // Window titles arrive through queued work after prepare has returned, so the names are read
    // once the queue is empty.
    runtime.runUntilIdle();
    auto* row = panel->rowContent();
    ASSERT_TRUE(row);
    QStringList names;
    for (const auto& item : row->plan().items) names << item.name;
    EXPECT_TRUE(names.contains(QStringLiteral("Yr – Været for Oslo"))) << names.join(", ").toStdString();
    // An application without a titled window keeps its name.
    EXPECT_TRUE(names.contains(QStringLiteral("Finder")) || names.contains(QStringLiteral("Dokumenter")));
}

TEST_F(PanelTest, RowTakesThePresentationsUpdatesUntilTheFadeTakesItOver) {
    // Mail is looked up by name, so the test does not depend on the order of the fixture's apps.
    int mail = -1;
    for (std::size_t i = 0; i < host.sessionApps.size(); ++i)
        if (host.sessionApps[i]->localizedName() == QStringLiteral("Mail")) mail = int(i);
    ASSERT_GE(mail, 0);
    panel->prepare(host, false);
    panel->reveal();
    QPointer<GalleryContentItem> row = panel->rowContent();
    ASSERT_TRUE(row);
    // The Dock badges as read.
    runtime.runUntilIdle();
    EXPECT_EQ(row->tile(mail)->badgeOverlay().kind, BadgeOverlay::Kind::label);
    // The quit button's settings as they change.
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    EXPECT_FALSE(row->plan().quit.enabled);
    EXPECT_FALSE(row->tile(0)->quitHover()->hover().enabled());
    // The strip's settings as they are at the next selection change.
    defaults.set(QString::fromLatin1(NavigableStrip::centerPointerKey), true);
    // The strip takes its settings with a selection, so the new value waits here and shows after
    // the setValue below. Moving this check past that call would turn it around.
    EXPECT_FALSE(row->plan().strip.centerPointer);
    GallerySelection s;
    s.index = 1;
    s.unwrappedIndex = 1;
    host.selection.setValue(s);
    EXPECT_EQ(row->plan().strip, (NavigableStrip::Environment{false, true}));

    // From here the row belongs to the ghost. It stays alive for the fade but is cut off from the
    // presentation: a changed setting and a new selection must leave its picture as it was, so the
    // plan still says index 1.
    ASSERT_TRUE(panel->dismiss(true));
    ASSERT_TRUE(row);  // fading out on the ghost
    EXPECT_FALSE(panel->presentation().badges());
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), true);
    EXPECT_FALSE(row->plan().quit.enabled);
    s.index = 2;
    s.unwrappedIndex = 2;
    host.selection.setValue(s);
    EXPECT_EQ(row->plan().selection.index, 1);
}

// --- Keys ---

TEST(PanelKeys, EditorKeyTable) {
    // The column taken says whether the event is consumed, command what it runs. They differ on
    // purpose: a held Command-S is taken without a command, so it neither saves again nor passes
    // on, while undo and redo do repeat. With the inspector open Escape closes it even with
    // Command held, and Command-Z is left alone. The numeric pad flag must not count as a
    // modifier, or Enter there would not save.
    struct Case {
        int key;
        std::uint64_t flags;
        bool repeat;
        bool inspector;
        bool taken;
        std::optional<EditorCommand> command;
        int x, y;
    } cases[] = {
        {keyZ, command, false, false, true, EditorCommand::undo, 0, 0},
        {keyZ, command, true, false, true, EditorCommand::undo, 0, 0},
        {keyZ, shift | command, true, false, true, EditorCommand::redo, 0, 0},
        {keyS, command, false, false, true, EditorCommand::save, 0, 0},
        {keyS, command, true, false, true, std::nullopt, 0, 0},
        {keyReturn, 0, false, false, true, EditorCommand::save, 0, 0},
        {keyReturn, 0, true, false, true, std::nullopt, 0, 0},  // held Return saves once
        {keyEnter, 0x200000 /* numeric pad */, false, false, true, EditorCommand::save, 0, 0},
        {keyEscape, 0, false, false, true, EditorCommand::discard, 0, 0},
        {keyRight, option, true, false, true, EditorCommand::nudge, 1, 0},
        {keyUp, option, false, false, true, EditorCommand::nudge, 0, -1},
        {keyRight, option | shift, false, false, false, std::nullopt, 0, 0},
        {keyEscape, command, false, true, true, EditorCommand::closeInspector, 0, 0},
        {keyZ, command, false, true, false, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        PanelKeyEvent e{true, c.key, c.flags, {}, c.repeat};
        const auto a = editorKey(e, c.inspector);
        EXPECT_EQ(a.taken, c.taken) << c.key << " " << c.flags;
        EXPECT_EQ(a.command, c.command) << c.key << " " << c.flags;
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
    }
}

TEST_F(PanelTest, CommandQOnlyWhenRevealedWithCommandAlone) {
    PanelKeyEvent q{true, keyQ, command, QStringLiteral("q"), false};
    panel->prepare(host, false);
    // Before reveal the key is not taken, so a panel that is merely prepared cannot quit an app.
    EXPECT_FALSE(panel->performKeyEquivalent(q));
    panel->reveal();
    EXPECT_TRUE(panel->performKeyEquivalent(q));
    EXPECT_EQ(host.quits, 1);
    q.isRepeat = true;
    // A held key must be taken although nothing runs; if it passed on, something else could act on
    // it. The count of quits therefore stays at 1.
    EXPECT_TRUE(panel->performKeyEquivalent(q));  // taken, not run again
    EXPECT_EQ(host.quits, 1);
    q.isRepeat = false;
    q.flags = command | shift;
    // One more modifier makes it a different shortcut, which the panel lets pass.
    EXPECT_FALSE(panel->performKeyEquivalent(q));
    EXPECT_EQ(host.quits, 1);
    PanelKeyEvent comma{true, 99, command, QStringLiteral(","), false};
    EXPECT_TRUE(panel->performKeyEquivalent(comma));
    EXPECT_EQ(host.panelSettings, 1);
}

TEST_F(PanelTest, EscapeCancelsOrEndsTheEdit) {
    panel->prepare(host, false);
    panel->reveal();
    // Without an editor Escape goes to the host as the session's cancel action.
    EXPECT_TRUE(panel->sendKey({true, keyEscape, 0, {}, false}));
    ASSERT_EQ(host.handled.size(), 1u);
    EXPECT_EQ(host.handled[0], ShortcutFilter::Action::Kind::cancel);

    FakeEditor editor;
    editor.configuring = true;
    host.editor = &editor;
    // Escape works from the inside out: while the inspector is open it closes just that, and the
    // edit goes on. The next one ends the edit with false, which is to say without saving.
    EXPECT_TRUE(panel->sendKey({true, keyEscape, 0, {}, false}));
    EXPECT_EQ(editor.calls, std::vector<QString>{QStringLiteral("closeInspector")});
    EXPECT_TRUE(host.finished.empty());
    EXPECT_TRUE(panel->sendKey({true, keyEscape, 0, {}, false}));
    EXPECT_EQ(host.finished, std::vector<bool>{false});
    // Option with an arrow moves by one step, and a repeat is accepted, so holding the key keeps
    // moving.
    EXPECT_TRUE(panel->sendKey({true, keyRight, option, {}, true}));
    EXPECT_EQ(editor.calls.back(), QStringLiteral("nudge 1 0"));
    // The host outlives this local editor, so the pointer is cleared before the editor is
    // destroyed.
    host.editor = nullptr;
}

TEST_F(PanelTest, GoneCoordinatorLetsKeysPass) {
    auto gone = std::make_unique<FakeHost>();
    gone->sessionApps = host.sessionApps;
    gone->currentStyle = host.currentStyle;
    panel->prepare(*gone, false);
    // The panel has to be revealed before the host goes. Otherwise Command-Q would be refused
    // simply for being early, and the test would prove nothing about a host that is gone.
    panel->reveal();
    gone.reset();
    EXPECT_FALSE(panel->performKeyEquivalent({true, keyQ, command, QStringLiteral("q"), false}));
    panel->cancelOperation();  // nothing to call
}

// --- Transitions on virtual time ---

TEST(PanelFade, Durations) {
    MemoryDefaults d;
    // Settings are stored in milliseconds and the result is in seconds. Unset, the panel appears
    // at once and fades out in 0.1.
    EXPECT_EQ(PanelFade::fadeIn(&d, false), 0);
    EXPECT_DOUBLE_EQ(PanelFade::fadeOut(&d, false), 0.1);
    d.set(QStringLiteral("switcher.fadeOutMS"), 1000);
    // Fade-out is held between 0 and 0.4 seconds: 1000 ms becomes 0.4 and -5 becomes 0. A value
    // that is not a number counts as unset and gives 0.1.
    EXPECT_DOUBLE_EQ(PanelFade::fadeOut(&d, false), 0.4);
    d.set(QStringLiteral("switcher.fadeOutMS"), -5);
    EXPECT_EQ(PanelFade::fadeOut(&d, false), 0);
    d.set(QStringLiteral("switcher.fadeOutMS"), QStringLiteral("lang"));
    EXPECT_DOUBLE_EQ(PanelFade::fadeOut(&d, false), 0.1);
    d.set(QStringLiteral("switcher.fadeInMS"), 150.5);
    // Fractions of a millisecond are kept: 150.5 / 1000 = 0.1505. Reduced motion, the second
    // argument, overrides any stored value with 0.
    EXPECT_DOUBLE_EQ(PanelFade::fadeIn(&d, false), 0.1505);
    EXPECT_EQ(PanelFade::fadeIn(&d, true), 0);
    EXPECT_EQ(PanelFade::fadeOut(&d, true), 0);
}

TEST_F(PanelTest, FadeInAnimatesTheContentAlpha) {
    defaults.set(QStringLiteral("switcher.fadeInMS"), 200);
    panel->prepare(host, true);
    panel->reveal();
    auto* a = panel->transition().fadeIn();
    ASSERT_TRUE(a);
    // Pausing takes the animation off the real clock, and setCurrentTime then puts it at exact
    // points, so the result does not depend on how fast the test runs.
    a->pause();
    EXPECT_EQ(a->duration(), 200);
    a->setCurrentTime(0);
    EXPECT_EQ(panel->contentView()->alpha(), 0);
    a->setCurrentTime(200);
    EXPECT_DOUBLE_EQ(panel->contentView()->alpha(), 1);
}

TEST_F(PanelTest, FadeOutRunsOnAGhostAndEndsOnItsCompletion) {
    panel->prepare(host, false);
    panel->reveal();
    PanelContentView* content = panel->contentView();
    EXPECT_TRUE(panel->dismiss(true));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->contentView());
    QWidget* ghost = panel->transition().outgoing();
    ASSERT_TRUE(ghost);
    // The content view itself moves to the ghost window; it is not copied. That leaves the panel
    // hidden and empty at once, and the ghost lets clicks through to whatever is below.
    EXPECT_EQ(content->parentWidget(), ghost);
    EXPECT_TRUE(ghost->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* a = panel->transition().fadeOut();
    ASSERT_TRUE(a);
    a->pause();
    EXPECT_EQ(a->duration(), 100);
    a->setCurrentTime(50);
    EXPECT_GT(content->alpha(), 0);
    EXPECT_LT(content->alpha(), 1);
    a->setCurrentTime(100);
    // Reaching the last frame does not remove the ghost directly. The removal is queued, and the
    // next test relies on that gap.
    EXPECT_TRUE(panel->transition().outgoing());  // the end runs on the main executor
    runtime.runUntilIdle();
    EXPECT_FALSE(panel->transition().outgoing());
}

TEST_F(PanelTest, PrepareDuringAFadeRemovesTheGhostAndItsLateCompletionDoesNothing) {
    panel->prepare(host, false);
    panel->reveal();
    ASSERT_TRUE(panel->dismiss(true));
    QPointer<QWidget> first = panel->transition().outgoing();
    // The animation completes; its end is still queued when the next session starts.
    panel->transition().fadeOut()->setCurrentTime(100);
    // Preparing removes the first ghost although its own end has not run yet, so an old fade never
    // lies over a new session.
    panel->prepare(host, false);
    EXPECT_FALSE(first);
    EXPECT_FALSE(panel->transition().outgoing());
    panel->reveal();
    ASSERT_TRUE(panel->dismiss(true));
    QPointer<QWidget> second = panel->transition().outgoing();
    ASSERT_TRUE(second);
    // The second fade is paused so that it cannot finish by itself. The queue then holds the late
    // end of the first fade, which must see that its ghost is gone and leave the second one
    // standing.
    panel->transition().fadeOut()->pause();
    runtime.runUntilIdle();
    EXPECT_EQ(panel->transition().outgoing(), second.data());
}

TEST_F(PanelTest, NoFadeOutWhenHiddenOrReduced) {
    panel->prepare(host, false);
    EXPECT_FALSE(panel->dismiss(true));  // never revealed
    panel->prepare(host, false);
    panel->reveal();
    // Reduced motion is turned on after reveal, which shows that dismiss reads it at the moment of
    // closing and not when the panel was prepared.
    mac.displayOptions().setReduceMotion(true);
    EXPECT_FALSE(panel->dismiss(true));
    EXPECT_FALSE(panel->transition().outgoing());
}

// --- Offscreen views ---

TEST_F(PanelTest, ClickOnATileChoosesIt) {
    panel->prepare(host, false);
    panel->reveal();
    auto* row = panel->rowContent();
    ASSERT_TRUE(row);
    auto* tile = row->tile(2);
    ASSERT_TRUE(tile);
    auto& view = panel->contentView()->host();
    // The centre goes from tile to scene to view coordinates, and the click is sent to the
    // viewport, since that is the widget on which a graphics view receives its mouse events.
    const QPoint centre = view.viewPoint(tile->mapToScene(tile->boundingRect().center()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(host.chosen.size(), 1u);
    EXPECT_EQ(host.chosen[0].first, 2);
    EXPECT_EQ(host.chosen[0].second, PanelHost::Selection::click);
}

TEST_F(PanelTest, TilesCarryTheirAccessibilityAndFollowTheSelection) {
    mac.desktop().setBadge(host.sessionApps[1]->processIdentifier(), QStringLiteral("3"));
    panel->prepare(host, false);
    auto* row = panel->rowContent();
    ASSERT_TRUE(row);
    // The badge is given to the row directly, keyed by tile index, so the test need not wait for
    // the queued reading of the Dock.
    row->setBadges({{1, AppBadge::label(QStringLiteral("3"))}});
    EXPECT_TRUE(row->tile(0)->accessibilitySelected());
    EXPECT_EQ(row->tile(1)->accessibilityValue(), QStringLiteral("Varselmerke, 3"));
    EXPECT_EQ(row->tile(1)->accessibilityLabel(), host.sessionApps[1]->localizedName().value_or(QString()));
    GallerySelection s;
    s.index = 1;
    s.unwrappedIndex = 1;
    // The prepared row follows the host's selection without a new prepare, and both the old and
    // the new tile change their accessible state.
    host.selection.setValue(s);
    EXPECT_FALSE(row->tile(0)->accessibilitySelected());
    EXPECT_TRUE(row->tile(1)->accessibilitySelected());
}

TEST_F(PanelTest, PreviewTracksNoPointer) {
    auto style = rowStyle();
    // A preview is built straight from a style and items, with no panel or host. Its tiles neither
    // accept hover events nor have a callback for them, so a pointer resting on it changes
    // nothing.
    GalleryContentItem item(PanelPresentation::preview(style, buildGalleryItems(host.sessionApps, 0), QSizeF(1200, 800)));
    ASSERT_FALSE(item.tiles().empty());
    for (auto* tile : item.tiles()) {
        EXPECT_FALSE(tile->acceptHoverEvents());
        EXPECT_FALSE(tile->onHover);
    }
    EXPECT_TRUE(item.plan().surface().preview);
}

TEST_F(PanelTest, PixelsShowTheSelectionColourAndTransparency) {
    GalleryStyle style = rowStyle();
    // Tint, border and transparency are taken away so that the sampled pixels hold nothing but the
    // backing or the pure red of the selection.
    style.finish.material = PanelFinish::Material::plain;
    style.finish.setTransparency(0);
    style.finish.setTintAmount(0);
    style.finish.setBorderWidth(0);
    style.finish.selection = Swatch(1, 0, 0);
    style.finish.setSelectionAmount(1);
    style.setAutomaticCorners(false);
    style.setRadius(24);
    host.currentStyle = style;
    panel->prepare(host, false);
    auto* row = panel->rowContent();
    ASSERT_TRUE(row);
    // At scale 1 a scene point is also a pixel, so the mapped position can be used directly in the
    // image.
    const QImage image = panel->contentView()->render(1);
    auto* tile = row->tile(0);
    // The sample lies 4 points inside the left edge of the selection at half its height, clear of
    // the smoothed edge and of the icon in the middle.
    const QPointF fill = tile->mapToScene(tile->look().fill.topLeft() + QPointF(4, tile->look().fill.height() / 2));
    const QColor selected = image.pixelColor(fill.toPoint());
    EXPECT_GT(selected.red(), 200);
    EXPECT_LT(selected.green(), 40);
    EXPECT_LT(selected.blue(), 40);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
    const QColor body = image.pixelColor(image.width() / 2, 3);
    EXPECT_EQ(body.alpha(), 255);  // a plain finish without transparency is opaque

    // Half transparency tones the whole backing down.
    style.finish.setTransparency(0.5);
    host.currentStyle = style;
    panel->prepare(host, false);
    const QImage half = panel->contentView()->render(1);
    // Half of 255 is 127.5, so about 128 is expected, with some slack for how the layers are
    // blended and rounded.
    EXPECT_NEAR(half.pixelColor(half.width() / 2, 3).alpha(), 128, 8);
}

// --- Screenshots for people to look at ---

QImage onWallpaper(const QImage& panelImage) {
    // Adds a margin of 40 pixels on each side. A new QImage of a given size holds undefined
    // pixels, so the gradient has to cover all of it before the panel is drawn on top.
    QImage out(panelImage.width() + 80, panelImage.height() + 80, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    QLinearGradient g(0, 0, out.width(), out.height());
    g.setColorAt(0, QColor(38, 70, 120));
    g.setColorAt(0.5, QColor(120, 80, 140));
    g.setColorAt(1, QColor(230, 140, 90));
    p.fillRect(out.rect(), g);
    p.drawImage(QPointF(40, 40), panelImage);
    return out;
}

TEST_F(PanelTest, Screenshots) {
    struct Shot {
        const char* name;
        GalleryStyle style;
        int selected;
    };
    // The styles build on each other: the grid starts as the finished row and so inherits its
    // settings button and shortcuts, and the framed grid takes just the finish of the frosted row.
    // An early change to row therefore shows in all four pictures.
    GalleryStyle row = rowStyle();
    row.setShowSettings(true);
    row.showShortcuts = true;
    GalleryStyle grid = row;
    grid.layout = GalleryStyle::Layout::grid;
    grid.details = true;
    grid.showCounter = true;
    GalleryStyle frosted = row;
    frosted.finish.material = PanelFinish::Material::frosted;
    frosted.finish.setTransparency(0.2);
    frosted.finish.tint = Swatch(0.1, 0.12, 0.2);
    frosted.finish.setTintAmount(0.5);
    frosted.finish.selection = Swatch(0.2, 0.5, 1);
    frosted.finish.setSelectionAmount(0.55);
    frosted.finish.border = Swatch(1, 1, 1);
    frosted.finish.setBorderWidth(1);
    frosted.finish.setBorderOpacity(0.25);
    frosted.names = GalleryStyle::Names::selected;
    frosted.showCounter = true;
    GalleryStyle framedGrid = grid;
    framedGrid.finish = frosted.finish;
    for (const Shot& shot : {Shot{"row", row, 2}, Shot{"grid", grid, 4}, Shot{"row-frosted", frosted, 1},
                             Shot{"grid-frosted", framedGrid, 3}}) {
        host.currentStyle = shot.style;
        host.originPid = host.sessionApps[0]->processIdentifier();
        GallerySelection s;
        s.index = shot.selected;
        s.unwrappedIndex = shot.selected;
        // The selection is set before prepare so that the new content is built with it.
        host.selection.setValue(s);
        panel->prepare(host, false);
        ASSERT_TRUE(panel->contentView());
        panel->rowContent()->setBadges({{1, AppBadge::label(QStringLiteral("3"))}});
        const QString path = screenshotFolder() + QStringLiteral("/%1.png").arg(QLatin1String(shot.name));
        // No pixels are compared here; the test fails only if a picture cannot be made or saved.
        EXPECT_TRUE(onWallpaper(panel->contentView()->render(2)).save(path)) << path.toStdString();
        // Closing without a fade leaves no ghost behind when the next style is prepared.
        panel->dismiss(false);
    }
}

}  // namespace
}  // namespace ovinta::test

namespace ovinta::test {
namespace {

// What the row renders afresh when it is prepared: its tiles' faces and plates and its surface.
int freshRenders(GalleryPanel& panel) {
    // The -1 for a missing row is chosen so that it fails both kinds of check below, equal to 0
    // and greater than 1, and cannot pass as \"nothing rendered\".
    auto* row = panel.rowContent();
    if (!row) return -1;
    int n = row->surfaceRenders();
    for (auto* tile : row->tiles()) n += tile->faceRenders() + tile->plateRenders();
    return n;
}

TEST_F(PanelTest, ARehearsalLeavesNothingShownAndTheNextSessionsDrawingsReady) {
    for (const bool rehearsed : {false, true}) {
        SCOPED_TRACE(rehearsed ? "rehearsed" : "not rehearsed");
        // Kept images and caption layouts outlive a panel's content, so each round starts by
        // dropping them. Without this the unrehearsed first round would fill them and the second
        // would pass even if rehearse did nothing.
        DeviceImage::forgetKept();
        PanelCaption::forgetLayouts();
        if (rehearsed) {
            panel->rehearse(host);
            EXPECT_FALSE(panel->isPrepared());
            EXPECT_FALSE(panel->isVisible());
            EXPECT_FALSE(panel->contentView());
        }
        panel->prepare(host, false);
        ASSERT_TRUE(panel->isPrepared());
        // Drawn once as the window would be, so what only the first paint renders counts too.
        ASSERT_TRUE(panel->contentView());
        // grab paints the view into a pixmap, which forces the first paint without a visible
        // window. The counts are read after it, because some drawings are made no earlier than
        // that.
        panel->contentView()->grab();
        if (rehearsed)
            EXPECT_EQ(freshRenders(*panel), 0) << "every face, the selection's plate and the surface kept by the rehearsal";
        else
            EXPECT_GT(freshRenders(*panel), 1);
        panel->dismiss(false);
    }
}

TEST_F(PanelTest, NoRehearsalForAnEditorOrAPanelInUse) {
    DeviceImage::forgetKept();
    panel->prepare(host, false);
    // The panel is already prepared for a session here, and a rehearsal that went ahead would tear
    // that content down, so it has to step back.
    panel->rehearse(host);
    EXPECT_TRUE(panel->isPrepared()) << "a prepared panel is the session's";
    panel->dismiss(false);

    // The prepare above has left drawings behind. They are dropped so that the count at the end
    // speaks for the refused rehearsal alone.
    DeviceImage::forgetKept();
    PanelCaption::forgetLayouts();
    FakeEditor editor;
    host.editor = &editor;
    panel->rehearse(host);
    // The editor is taken away again before prepare, so the row that is counted is an ordinary
    // session's. Had the rehearsal drawn it in spite of the editor, the count would be 0.
    host.editor = nullptr;
    panel->prepare(host, false);
    EXPECT_GT(freshRenders(*panel), 1) << "nothing was drawn ahead";
}

}  // namespace
}  // namespace ovinta::test
