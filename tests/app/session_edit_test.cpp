// Board edits inside the panel, the panel's settings button, and the pointer over the tiles.
#include "session_fixture.h"

#include "model/gallery_library.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

TEST_F(SessionTest, EditFromSettingsOpensASessionAndReturnsToItsPage) {
    start();
    const qint64 before = switcher->generation();
    switcher->editGallery(GalleryEditor::Source::settings, false);
    EXPECT_TRUE(switcher->sessionOpen());
    EXPECT_TRUE(switcher->galleryEditor());
    EXPECT_GT(switcher->generation(), before);
    EXPECT_TRUE(rec->isRevealed());
    // Command-Tab while editing brings the editor forward instead of starting over.
    const auto pids = sessionPids();
    switcher->handle(ShortcutFilter::Action::cycle(1), false, runtime.now());
    EXPECT_EQ(sessionPids(), pids);
    EXPECT_EQ(selection().index, 0);
    switcher->finishGalleryEdit(false);
    EXPECT_FALSE(switcher->sessionOpen());
    runtime.advance(200ms);
    EXPECT_EQ(switcher->navigation().page(), SettingsPage::gallery);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
}

// The edit orders the settings window out; once back, a window that did not become key is made
// key and put in front after the program reopened itself, unless it was miniaturised meanwhile.
TEST_F(SessionTest, EditFromSettingsOrdersTheWindowOutAndTheWayBackMakesItKey) {
    for (bool miniaturized : {false, true}) {
        SCOPED_TRACE(miniaturized);
        start();
        ASSERT_TRUE(settings && settings->isVisible());
        journal.events.clear();
        switcher->editGallery(GalleryEditor::Source::settings, false);
        EXPECT_EQ(journal.count("settings.orderOut"), 1);
        EXPECT_FALSE(settings->isVisible());
        settings->key = false;
        settings->miniaturized = miniaturized;
        switcher->finishGalleryEdit(false);
        runtime.advance(1s);
        EXPECT_EQ(journal.count("settings.present"), 1);
        EXPECT_EQ(journal.count("settings.makeKeyAndOrderFront"), miniaturized ? 0 : 1);
    }
}

TEST_F(SessionTest, FokusEditFromTheLayoutPageReturnsThere) {
    start();
    switcher->showSettings(SettingsPage::layout);
    runtime.runUntilIdle();
    switcher->editGallery(GalleryEditor::Source::settings, true);
    switcher->finishGalleryEdit(false);
    runtime.advance(200ms);
    EXPECT_EQ(switcher->navigation().page(), SettingsPage::layout);
}

TEST_F(SessionTest, SavingAnUnchangedFokusLayoutStoresTheDefault) {
    start();
    ASSERT_FALSE(switcher->library().config().focusArrangement);
    switcher->editGallery(GalleryEditor::Source::settings, true);
    switcher->finishGalleryEdit(true);
    EXPECT_TRUE(switcher->library().config().focusArrangement);
}

TEST_F(SessionTest, CancelledGalleriEditStoresNothing) {
    start();
    const auto config = switcher->library().config();
    switcher->editGallery(GalleryEditor::Source::settings, false);
    switcher->finishGalleryEdit(false);
    EXPECT_EQ(switcher->library().config(), config);
}

TEST_F(SessionTest, EditFromThePanelKeepsTheSessionOpen) {
    defaults.set("selectOnRelease", false);
    start();
    pressCommandTab();
    switcher->editGallery(GalleryEditor::Source::gallery, false);
    EXPECT_TRUE(switcher->galleryEditor());
    switcher->finishGalleryEdit(false);
    EXPECT_FALSE(switcher->galleryEditor());
    EXPECT_TRUE(switcher->sessionOpen());
    EXPECT_TRUE(rec->isRevealed());
}

// A nudge of the selected tile is stored on save and dropped on discard; the edit's dimming reads
// the program's defaults.
TEST_F(SessionTest, FinishingAnEditStoresTheEditorsLayoutOnlyWhenSaved) {
    defaults.set("editor.dimmingPercent", qint64(30));
    start();
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        const GalleryConfiguration before = switcher->library().config();
        switcher->editGallery(GalleryEditor::Source::settings, false);
        auto* editor = switcher->galleryEditor();
        ASSERT_TRUE(editor);
        EXPECT_DOUBLE_EQ(editor->dimming().alpha(), 0.3);
        editor->nudge(0, 1);
        const GalleryArrangement edited = editor->layout();
        ASSERT_NE(edited, GalleryArrangement(before, false));
        switcher->finishGalleryEdit(save);
        EXPECT_FALSE(switcher->galleryEditor());
        EXPECT_EQ(GalleryArrangement(switcher->library().config(), false), save ? edited : GalleryArrangement(before, false));
        runtime.advance(1s);
    }
}

TEST_F(SessionTest, PanelSettingsButtonEndsTheSessionAndShowsTheLayoutPage) {
    defaults.set("selectOnRelease", false);
    start();
    pressCommandTab();
    switcher->handle(ShortcutFilter::Action::settings(), false, runtime.now());
    EXPECT_FALSE(switcher->sessionOpen());
    runtime.advance(200ms);
    EXPECT_EQ(switcher->navigation().page(), SettingsPage::layout);
}

TEST_F(SessionTest, PointerHoversAndSelectsOnlyWhenItMoves) {
    defaults.set("selectOnRelease", false);
    start();
    pressCommandTab();
    const QPointF resting = *selection().lastInputLocation;
    switcher->pointerChanged(3, true, resting);  // the pointer has not moved since the step
    EXPECT_EQ(selection().index, 1);
    EXPECT_FALSE(selection().hovered);
    switcher->pointerChanged(3, true, resting + QPointF(5, 0));
    EXPECT_EQ(selection().hovered, 3);
    EXPECT_EQ(selection().index, 3);  // pointer selection is on by default
    switcher->pointerChanged(3, false, resting + QPointF(50, 0));
    EXPECT_FALSE(selection().hovered);
    switcher->pointerChanged(-1, true, resting);  // not an item: ignored
    switcher->pointerChanged(99, true, resting);
    EXPECT_EQ(selection().index, 3);
}

}  // namespace
}  // namespace ovinta::test
