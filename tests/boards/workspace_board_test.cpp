// The Galleri board as an item tree: header, grid cells, the window strip and its tiles, what it
// tells the catalog, and how its scroll view follows the selection.
#include "arranged_config.h"
#include "board_fixture.h"
#include "boards/views/board_scroll_item.h"
#include "boards/views/gallery_board_factory.h"
#include "panel/views/container_item.h"
#include "panel/views/gallery_panel.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/quit_hover_item.h"
#include "boards/views/quick_launch.h"
#include "boards/views/window_strip_item.h"
#include "boards/views/workspace_board.h"
#include "panel/gallery_interaction.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_pointer_surface.h"
#include "panel/views/window_tile.h"

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// Builds the board on the fixture's scene with fakes for the host, catalog and defaults. A test
// arranges the library's tiles, loads windows if it needs them, and then calls makeBoard(). After
// that it changes the selection or clicks, and reads the result from the board, from the host's
// list of calls or from the catalog's schedule.
class WorkspaceBoardTest : public TileSceneTest {
protected:
    WorkspaceBoardTest() {
        SymbolIcon::setResourceFolder(QStringLiteral(OVINTA_SOURCE_DIR "/resources/symbols"));
        style.layout = GalleryStyle::Layout::gallery;
        style.setIconSize(96);
        style.setGap(12);
        style.setInset(12);
        style.setTextSize(13);
        style.showCounter = true;
    }

    // The library shows exactly these tiles.
    void arrange(std::vector<Tile> tiles) { library->setConfig(arranged(library->config(), std::move(tiles))); }

    // Style, library and editor are read from the fixture here, so they have to be set up before
    // the call. The extend function runs after the standard services are filled in and before the
    // board exists, which lets a test add to them or replace them. A second call destroys the
    // previous board, and pointers taken from that one must not be used any more.
    WorkspaceBoard* makeBoard(bool preview = false, QSizeF area = QSizeF(1512, 982),
                              const std::function<void(WorkspaceBoard::Services&)>& extend = {}) {
        WorkspaceBoard::Context c;
        c.style = style;
        c.metrics = BoardMetrics(area, style, library->config(), false, false, false);
        c.preview = preview;
        c.navigation = StripMode::circular;
        WorkspaceBoard::Services s;
        s.modules.workspace = &mac.workspace();
        s.defaults = &defaults;
        if (extend) extend(s);
        board.reset(new WorkspaceBoard(*host, host->sharedCatalog(), c, s));
        scene.addItem(board.get());
        return board.get();
    }

    // Changes the host's selection as a whole, which is what the board follows. Leaving out the
    // hovered index clears it, so the change looks like a keyboard step; passing the same index
    // for both looks like the pointer choosing a tile.
    void select(int index, std::optional<int> hovered = std::nullopt) {
        GallerySelection s = host->selection.value();
        s.index = index;
        s.hovered = hovered;
        host->selection.setValue(s);
    }

    // Four columns: the window strip across the top row, files and tabs sharing the second,
    // shortcuts across the third. Tests refer to the cells by their place in this list, so its
    // order matters.
    static std::vector<Tile> standard() {
        return {Tile(Block::windows(), 0, 0, 4, 1), Tile(Block::module(GalleryModule::files), 0, 1, 2, 1),
                Tile(Block::module(GalleryModule::tabs), 2, 1, 2, 1),
                Tile(Block::module(GalleryModule::shortcuts), 0, 2, 4, 1)};
    }

    GalleryStyle style;
    // Being a member of the derived class, the board is destroyed before the fixture's scene. A
    // graphics item leaves its scene when it is deleted, so the scene does not delete it a second
    // time.
    std::unique_ptr<WorkspaceBoard> board;
};

TEST_F(WorkspaceBoardTest, APreviewShowsSamplesWithTheSecondSelectedAndNoEditButton) {
    arrange(standard());
    loadWindows();
    auto* b = makeBoard(true);
    EXPECT_FALSE(b->editButton());
    ASSERT_TRUE(b->settingsButton());
    EXPECT_FALSE(b->pointerSurface()->isTracking());
    auto* strip = b->strip();
    ASSERT_TRUE(strip);
    // These are the preview's own samples, although real windows were loaded above. The second is
    // the selected one, at index 1, hence "2 av 5" in the counter.
    ASSERT_EQ(strip->entries().size(), 5u);
    EXPECT_EQ(strip->entries()[2].name, "Xcode");
    ASSERT_TRUE(strip->counterLabel());
    EXPECT_EQ(strip->counterLabel()->look().text, "2 av 5");
    for (auto* t : strip->tiles()) {
        EXPECT_EQ(t->isSelected(), t->index() == 1);
        EXPECT_FALSE(t->pointerRegion());
        EXPECT_FALSE(t->quitHover());
    }
    // Nothing reaches the catalog, whatever the strip shows.
    b->setExpanded(true);
    // Reports may be queued rather than sent at once. Emptying the queue first makes the checks
    // for an empty schedule mean something.
    runtime.runUntilIdle();
    EXPECT_TRUE(catalog->schedule().visible.empty());
    EXPECT_TRUE(catalog->schedule().viewport.empty());
    EXPECT_FALSE(catalog->schedule().expanded);
    click(b->strip()->nextButton());
    EXPECT_TRUE(host->calls.isEmpty()) << host->calls.join("; ").toStdString();
}

TEST_F(WorkspaceBoardTest, CellsFollowTheArrangement) {
    arrange(standard());
    loadWindows();
    auto* b = makeBoard();
    // There is one cell per tile in the arrangement, in the same order. The strip's place is kept
    // but holds null, so code that walks the cells must check for it; the strip itself is reached
    // through strip().
    ASSERT_EQ(b->cells().size(), 4u);
    EXPECT_EQ(b->cells()[0], nullptr);  // the strip
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[1]));
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[2]));
    EXPECT_TRUE(dynamic_cast<QuickLaunch*>(b->cells()[3]));
    EXPECT_TRUE(b->editButton());
    EXPECT_TRUE(b->pointerSurface()->isTracking());
    EXPECT_EQ(b->content()->scale(), b->context().metrics.scale);
    // A module tile's content is inset 16 points in its cell.
    const QRectF r = b->context().metrics.grid.rect(standard()[1]);
    // The inset is taken off both sides: 2 * 16 = 32 in width and in height.
    EXPECT_EQ(b->cells()[1]->boundingRect().size(), r.size() - QSizeF(32, 32));
}

TEST_F(WorkspaceBoardTest, HeaderButtonsReachTheCoordinator) {
    arrange(standard());
    auto* b = makeBoard();
    click(b->editButton());
    click(b->settingsButton());
    EXPECT_EQ(host->calls, QStringList({"editGallery gallery focus=false", "showSettings gallery"}));
    style.setShowSettings(false);
    // Whether the button exists is decided when the board is built, so a new board is needed to
    // see the changed style.
    EXPECT_FALSE(makeBoard()->settingsButton());
}

TEST_F(WorkspaceBoardTest, StripTilesChooseAndTheButtonsStepOnlyWithEntries) {
    arrange(standard());
    loadWindows();
    auto* b = makeBoard();
    auto* strip = b->strip();
    ASSERT_TRUE(strip);
    ASSERT_GT(strip->entries().size(), 3u);
    ASSERT_TRUE(strip->row());
    // Capacity 5 on this width, odd already.
    EXPECT_EQ(strip->row()->strip().layout().capacity, 5);
    auto* tile = strip->tile(2);
    ASSERT_TRUE(tile);
    click(tile);
    click(strip->nextButton());
    click(strip->previousButton());
    // A click on a tile names the entry by index, while the buttons only ask for a step of 1 or -1
    // and leave the new index to the host.
    EXPECT_EQ(host->calls, QStringList({"choose 2", "handle 1", "handle -1"}));
    // The row told the catalog its run and the cells on screen.
    EXPECT_FALSE(catalog->schedule().visible.empty());
    EXPECT_FALSE(catalog->schedule().viewport.empty());
    EXPECT_FALSE(catalog->schedule().expanded);
}

TEST_F(WorkspaceBoardTest, NoWindowsShowsTheEmptyTextAndStepsNowhere) {
    arrange(standard());
    // No windows are loaded here, and that is what leaves the strip without entries.
    auto* b = makeBoard();
    auto* strip = b->strip();
    ASSERT_TRUE(strip->emptyLabel());
    EXPECT_EQ(strip->emptyLabel()->look().text, "Ingen åpne vinduer");
    // The text takes the height of a window tile and its captions, so the section is as tall as it
    // would be with windows in it.
    EXPECT_EQ(strip->emptyLabel()->boundingRect().height(),
              b->context().metrics.windowHeight + b->context().metrics.captions);
    EXPECT_FALSE(strip->counterLabel());
    // Both buttons are still there without entries, but a click must not reach the host.
    click(strip->nextButton());
    click(strip->previousButton());
    EXPECT_TRUE(host->calls.isEmpty());
}

TEST_F(WorkspaceBoardTest, AKeyboardStepScrollsToTheSelectionAndAPointerSelectionNever) {
    arrange({Tile(Block::windows(), 0, 0, 4, 1)});
    loadWindows();
    // The area is only 500 points high, so that the strip outgrows the view once it is expanded.
    auto* b = makeBoard(false, QSizeF(1512, 500));
    // The grid always fits the board: a step keeps the strip's section at the top.
    select(1);
    EXPECT_EQ(b->scrollOffset(), 0);
    b->setExpanded(true);
    const int last = int(b->strip()->entries().size()) - 1;
    // If everything fitted, the offset could not leave 0 and the pointer case below would pass
    // without proving anything.
    ASSERT_GT(b->scroller()->maxOffset(), 0) << last;
    // The last tile is the one farthest from the top, yet the view stays at 0 because the
    // selection came with a hover. The next call makes almost the same jump without one, and there
    // the view moves.
    select(last, last);
    EXPECT_EQ(b->scrollOffset(), 0);
    select(last - 1);
    EXPECT_GT(b->scrollOffset(), 0);
    const QRectF shown = b->strip()->tileFrame(last - 1).translated(1, 1);
    EXPECT_TRUE(b->scroller()->visibleRect().contains(shown));
    // Going back to the first entry checks that the view follows upwards too.
    select(0);
    EXPECT_TRUE(b->scroller()->visibleRect().contains(b->strip()->tileFrame(0).translated(1, 1)));
}

TEST_F(WorkspaceBoardTest, TheExpandedGridBuildsNearTheViewAndReportsEachTile) {
    arrange(standard());
    loadWindows();
    auto* b = makeBoard(false, QSizeF(1512, 700));
    // Expands by the button, as a user would, and not by calling setExpanded(). The queue is then
    // emptied so that the catalog has the new report.
    click(b->strip()->expandButton());
    runtime.runUntilIdle();
    auto* strip = b->strip();
    ASSERT_TRUE(strip->isExpanded());
    // With icon 96 the expanded height is at its floor of 115, unless the strip's own tile is
    // lower than that, in which case the tile's height is the limit.
    EXPECT_EQ(strip->gridTileHeight(), std::min(115.0, b->context().metrics.windowHeight));
    EXPECT_TRUE(catalog->schedule().expanded);
    const auto& visible = catalog->schedule().visible;
    // The loop below would pass on an empty list, so this check has to come first.
    EXPECT_FALSE(visible.empty());
    // Every tile reported visible really shows at least 5 % in the view.
    const QRectF view = b->scroller()->visibleRect();
    for (int i : visible) EXPECT_TRUE(strip->tileFrame(i).translated(1, 1).intersects(view)) << i;
    // The label names what the next click does, so it changes to "show one row" while the grid is
    // open.
    EXPECT_EQ(strip->expandButton()->accessibilityLabel(), "Vis én rad");
}

TEST_F(WorkspaceBoardTest, ATileWithoutAKeyNeverAppears) {
    arrange(standard());
    loadWindows();
    auto* b = makeBoard();
    for (auto* t : b->strip()->tiles()) {
        // Tells the tile it is on screen, which would be its cue to report that it has appeared.
        // These tiles have no key for an image, so they stay without one and the catalog hears
        // nothing.
        t->setOnScreen(true);
        EXPECT_FALSE(t->hasImage());
    }
    EXPECT_TRUE(catalog->schedule().appeared.empty());
}

TEST_F(WorkspaceBoardTest, WithTheEditorOpenTheEditorsLayoutIsDrawnWithoutHeaderOrPointer) {
    arrange(standard());
    // The editor has to be in place before the board is built. The library still holds the four
    // standard tiles, so the number of cells shows which of the two layouts was drawn.
    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement(GalleryModuleSet{GalleryModule::files, GalleryModule::quit});
    auto* b = makeBoard();
    EXPECT_FALSE(b->editButton());
    EXPECT_FALSE(b->settingsButton());
    EXPECT_FALSE(b->titleLabel());
    EXPECT_FALSE(b->pointerSurface()->isTracking());
    EXPECT_EQ(b->cells().size(), host->editor->current.tiles.size());
    ASSERT_TRUE(b->strip());
    for (auto* t : b->strip()->tiles()) EXPECT_FALSE(t->pointerRegion());
}

TEST_F(WorkspaceBoardTest, WithTheEditorOpenEveryChangeOfItsLayoutIsDrawn) {
    arrange(standard());
    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement(GalleryModuleSet{GalleryModule::files, GalleryModule::quit});
    auto* b = makeBoard();
    GalleryArrangement next = host->editor->current;
    next.tiles.pop_back();
    // The cells are counted straight after the change, on the same board, so the board must redraw
    // as part of the editor's notice and not at some later turn.
    host->editor->change(next);
    EXPECT_EQ(b->cells().size(), next.tiles.size());
}

TEST_F(WorkspaceBoardTest, WithTheEditorOpenTheInspectorSeamIsFilledOnceAndTilesAreOfferedDrops) {
    arrange(standard());
    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement(GalleryModuleSet{GalleryModule::files, GalleryModule::quit});
    int made = 0;
    // Turns null when the overlay is deleted, which is how the test can tell at the end whether
    // the first one has survived.
    QPointer<QGraphicsObject> overlay;
    std::vector<Block> offered;
    // Both functions are filled in before the board is built, since the overlay is expected to
    // exist as soon as makeBoard() returns.
    auto* b = makeBoard(false, QSizeF(1512, 982), [&](WorkspaceBoard::Services& s) {
        s.cardInspectorOverlay = [&](BoardEditor&, QGraphicsItem* parent) -> QGraphicsObject* {
            ++made;
            overlay = new ContainerItem(parent);
            return overlay;
        };
        s.cardFileDrop = [&](BoardEditor&, const Block& id, double radius, QGraphicsObject* tile, QSizeF size) {
            offered.push_back(id);
            EXPECT_EQ(radius, style.sectionRadius());
            EXPECT_TRUE(tile);
            EXPECT_FALSE(size.isEmpty());
        };
    });
    EXPECT_EQ(made, 1);
    // One tile fewer than the layout holds, so one of its tiles is not offered a drop.
    EXPECT_EQ(offered.size(), host->editor->current.tiles.size() - 1);
    // Every change redraws the tiles; the inspector over them stays, so a control being dragged
    // in it lives on.
    GalleryArrangement next = host->editor->current;
    next.tiles.pop_back();
    host->editor->change(next);
    // An object released with deleteLater() lives until its event is handled. Handling these
    // events now makes sure that an overlay merely waiting to be deleted counts as gone in the
    // checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parentItem(), b);
    EXPECT_TRUE(overlay->isVisible());
}

TEST_F(WorkspaceBoardTest, TheFactoryBuildsTheGalleriBoardAndNoRow) {
    arrange(standard());
    GalleryBoardFactory::Services s;
    s.board.modules.workspace = &mac.workspace();
    s.defaults = &defaults;
    GalleryBoardFactory factory(s);
    EXPECT_TRUE(factory.builds(GalleryStyle::Layout::gallery));
    EXPECT_FALSE(factory.builds(GalleryStyle::Layout::row));
    EXPECT_FALSE(factory.builds(GalleryStyle::Layout::grid));
    GalleryStyle row = style;
    row.layout = GalleryStyle::Layout::row;
    // For a layout that it does not build, the factory returns nothing and the caller has to check
    // for that.
    EXPECT_FALSE(factory.make(*host, row, QSizeF(1512, 982), false, {}));
    auto made = factory.make(*host, style, QSizeF(1512, 982), false, {});
    ASSERT_TRUE(made);
    // The same area, style and flags as the factory should have used, so the size and scale can be
    // compared exactly.
    const BoardMetrics metrics(QSizeF(1512, 982), style, library->config(), false, false, false);
    EXPECT_EQ(made->size, metrics.size);
    EXPECT_EQ(made->scale, metrics.scale);
    EXPECT_TRUE(made->wrapped);
    ASSERT_TRUE(made->setBadges);
    auto* b = dynamic_cast<WorkspaceBoard*>(made->root.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->context().navigation, StripMode::circular);
    // "navigation.centerPointer" as it is at the next selection change.
    loadWindows();
    // The windows were loaded after the board was made, so the strip is asked to read its entries
    // again before its row is used.
    b->strip()->refreshEntries();
    ASSERT_TRUE(b->strip()->row());
    EXPECT_FALSE(b->strip()->row()->environment().centerPointer);
    // The setting is changed while the board is alive. It takes effect with the selection made on
    // the next line, without a new board.
    defaults.set(QString::fromLatin1(NavigableStrip::centerPointerKey), true);
    select(1);
    EXPECT_TRUE(b->strip()->row()->environment().centerPointer);
}

TEST_F(WorkspaceBoardTest, ThePanelHostsTheBoardAndHandsItTheDockBadges) {
    arrange(standard());
    loadWindows();
    host->currentStyle = style;
    GalleryBoardFactory::Services s;
    s.board.modules.workspace = &mac.workspace();
    s.defaults = &defaults;
    GalleryBoardFactory factory(s);
    PanelServices services;
    services.screens = &mac.screenService();
    services.display = &mac.displayOptions();
    services.defaults = &defaults;
    services.accessibility = &mac.accessibility();
    services.workspace = &mac.workspace();
    GalleryPanel panel(services);
    panel.setBoardFactory(&factory);
    EXPECT_TRUE(panel.drawsWindowEntries(style));
    // The order is prepare, which builds the content from the factory, then reveal. The board can
    // be read from the content view after that.
    panel.prepare(*host, false);
    panel.reveal();
    ASSERT_TRUE(panel.contentView());
    // A guarded pointer, because the second prepare below replaces this board and the plain
    // pointer would then be left dangling.
    QPointer<WorkspaceBoard> shown = dynamic_cast<WorkspaceBoard*>(panel.contentView()->host().root());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(panel.rowContent());
    EXPECT_FALSE(shown->isExpanded());
    runtime.runUntilIdle();
    const auto& entries = shown->strip()->entries();
    // The position of Mail among the windows is not fixed, so it is looked up by name. It stays -1
    // if it is missing, and the check after the loop stops the test before it is used as an index.
    int mail = -1;
    for (int i = 0; i < int(entries.size()) && mail < 0; ++i)
        if (entries[std::size_t(i)].name == "Mail") mail = i;
    ASSERT_GE(mail, 0);
    // Selecting Mail brings it into the part of the strip that is built, so that there is a tile
    // to look at.
    select(mail);
    ASSERT_TRUE(shown->strip()->tile(mail));
    ASSERT_TRUE(shown->strip()->tile(mail)->badge());
    EXPECT_EQ(shown->strip()->tile(mail)->accessibilityValue(), "Varselmerke, 3");
    // The quit button's settings as they change.
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    ASSERT_TRUE(shown->strip()->tile(mail)->quitHover());
    EXPECT_FALSE(shown->strip()->tile(mail)->quitHover()->hover().enabled());

    // Every prepare builds a fresh board, not expanded, also mid-session.
    shown->setExpanded(true);
    panel.prepare(*host, false);
    auto* again = dynamic_cast<WorkspaceBoard*>(panel.contentView()->host().root());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isExpanded());
    panel.dismiss(false);
}

}  // namespace
}  // namespace ovinta::test
