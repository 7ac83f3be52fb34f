// The Fokus board as an item tree: tiles on the band at their frames with their zoom and
// surfaces, the centre row and what its clicks reach, the menu, the editor's board, the app
// shortcuts grid, and the factory's board with its click areas.
#include "board_fixture.h"
#include "boards/focus_board_rules.h"
#include "boards/views/board_surface_item.h"
#include "boards/views/focus_board.h"
#include "boards/views/focus_row.h"
#include "boards/views/focus_shortcuts.h"
#include "boards/views/gallery_board_factory.h"
#include "boards/views/panel_section_item.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/gallery_interaction.h"
#include "panel/gallery_items.h"
#include "panel/panel_presentation.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_pointer_surface.h"

#include "panel/views/gallery_panel.h"
#include "panel/views/graphics_host.h"
#include "panel/views/panel_content_view.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// Holds one board at a time. makeBoard() replaces it, so pointers into an earlier board are dead
// after the next call; style, library and editor have to be set up before it.
class FocusBoardTest : public TileSceneTest {
protected:
    FocusBoardTest() {
        // The symbols come from the source tree, so they load without an installed app; the menu
        // test expects its action to have an icon.
        SymbolIcon::setResourceFolder(QStringLiteral(OVINTA_SOURCE_DIR "/resources/symbols"));
        style.layout = GalleryStyle::Layout::focus;
        style.setIconSize(64);
        style.setRadius(30);
        style.setAutomaticCorners(false);
    }

    // Tiles above and below the row: music and files on row 0, shortcuts on row 1, the quit
    // list below.
    static std::vector<Tile> standard() {
        // The tests use the positions in this list: 3 is the window tile, the others are modules.
        return {Tile(Block::module(GalleryModule::music), 0, 0, 2, 1), Tile(Block::module(GalleryModule::files), 2, 0, 2, 1),
                Tile(Block::module(GalleryModule::shortcuts), 0, 1, 4, 1), Tile(Block::windows(), 0, 2, 4, 1),
                Tile(Block::module(GalleryModule::quit), 1, 3, 2, 2)};
    }
    void arrange(std::vector<Tile> tiles) {
        auto c = library->config();
        GalleryArrangement a;
        a.tiles = std::move(tiles);
        // Adds the modules of the tiles to those in the config; the window tile has none. Modules
        // from an earlier call stay in the set.
        for (const auto& t : a.tiles)
            if (auto m = t.module()) c.modules.insert(*m);
        c.focusArrangement = a;
        library->setConfig(c);
    }
    void setOptions(bool unified, bool perWindow = false) {
        // Starts from the present options, so a saved content size survives. The change takes
        // effect with the next makeBoard().
        FocusOptions o = style.focus();
        o.unified = unified;
        o.perWindow = perWindow;
        style.setFocus(o);
    }

    FocusBoard* makeBoard(bool preview = false, QSizeF area = QSizeF(1512, 900)) {
        // A preview does not count as editing even while the host has an editor.
        const bool editing = !preview && host->editor;
        auto items = buildGalleryItems(host->sessionApps, 0);
        FocusBoard::Context c;
        c.style = style;
        // The count is read here, before the items are moved into the row; after the move it could
        // no longer be relied on. The row in turn needs the area that these metrics work out, so
        // the two steps cannot change places.
        c.metrics = FocusMetrics(area, style, GalleryArrangement(library->config(), true), int(items.size()), editing);
        c.row = PanelPresentation::build(style, std::move(items), c.metrics.rowArea, &defaults, nullptr);
        c.preview = preview;
        FocusBoard::Services s;
        s.modules.workspace = &mac.workspace();
        s.defaults = &defaults;
        s.editTools = editTools;
        // Deletes the old board first. With the next line alone the new one would be built while
        // the old one still lived on the same host.
        board.reset();
        board.reset(new FocusBoard(*host, host->sharedCatalog(), c, s));
        // The scene owns the item too. The board still goes first, since a derived fixture's
        // members are destroyed before those of its base, and an item's destructor takes it out of
        // its scene.
        scene.addItem(board.get());
        return board.get();
    }

    GalleryBoardFactory makeFactory() {
        GalleryBoardFactory::Services s;
        s.board.modules.workspace = &mac.workspace();
        s.defaults = &defaults;
        return GalleryBoardFactory(s);
    }

    AppTileItem* rowTile(int index) {
        // Goes through the present board and gives null without a row or its content. Look the
        // tile up again after a step that may rebuild the row.
        auto* row = board->row();
        return row && row->content() ? row->content()->tile(index) : nullptr;
    }

    GalleryStyle style;
    // Read by makeBoard(), so it must be set before the board is built. Left empty, an editing
    // board shows the edited layout's tiles itself.
    std::function<QGraphicsObject*(BoardEditor&, const BoardEditSeat&, QGraphicsItem*)> editTools;
    std::unique_ptr<FocusBoard> board;
};

TEST_F(FocusBoardTest, TilesStandAtTheirFramesScaledWithTheBand) {
    arrange(standard());
    auto* b = makeBoard();
    const auto& m = b->context().metrics;
    ASSERT_EQ(b->cells().size(), 5u);
    EXPECT_EQ(b->cells()[3], nullptr) << "the window tile draws nothing";
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[0]));
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[1]));
    EXPECT_TRUE(dynamic_cast<FocusShortcuts*>(b->cells()[2]));
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[4]));
    for (int i : {0, 1, 2, 4}) {
        SCOPED_TRACE(i);
        auto* surface = b->surfaces()[std::size_t(i)];
        // Mapped to the board, so the scale of the items in between is included; the surface's own
        // rectangle is still unscaled.
        const QRectF shown = surface->mapRectToItem(b, surface->boundingRect());
        const QRectF frame = m.frame(standard()[std::size_t(i)]);
        EXPECT_NEAR(shown.left(), frame.left(), 1e-9);
        EXPECT_NEAR(shown.top(), frame.top(), 1e-9);
        EXPECT_NEAR(shown.width(), frame.width(), 1e-9);
        EXPECT_NEAR(shown.height(), frame.height(), 1e-9);
        // Built at the unscaled grid size.
        EXPECT_NEAR(surface->boundingRect().width(), frame.width() / m.grid.scale, 1e-9);
        // The content is inset and laid out at its zoomed-down size.
        auto* cell = b->cells()[std::size_t(i)];
        const double inset = FocusBoardRules::inset(style.sectionRadius());
        // No content size is saved here, so the zoom is 1 and the content is just the surface less
        // the inset on both sides.
        EXPECT_EQ(cell->boundingRect().size(), FocusBoardRules::contentArea(surface->boundingRect().size(),
                                                                             style.sectionRadius(), 1));
        EXPECT_EQ(cell->mapToItem(surface, QPointF(0, 0)), QPointF(inset, inset));
    }
    // The row stands centred on the board.
    ASSERT_TRUE(b->row());
    const QRectF row = b->row()->mapRectToItem(b, b->row()->boundingRect());
    EXPECT_NEAR(row.center().x(), m.size.width() / 2, 1e-6);
    EXPECT_NEAR(row.center().y(), m.size.height() / 2, 1e-6);
    EXPECT_NEAR(b->row()->scale(), m.rowScale, 1e-12);
    EXPECT_TRUE(b->row()->content()->plan().embedded);
    EXPECT_FALSE(b->row()->content()->plan().preview);
    // Tracking is on for the live board; the preview and the editing boards below expect it off.
    EXPECT_TRUE(b->pointerSurface()->isTracking());
}

TEST_F(FocusBoardTest, UnifiedDrawsOneSurfaceAndFlatTilesSeparateASurfacePerTile) {
    arrange(standard());
    setOptions(true);
    auto* unified = makeBoard();
    auto* common = dynamic_cast<BoardSurfaceItem*>(unified->commonSurface());
    ASSERT_TRUE(common);
    // The common surface is 18 points rounder than the tiles on it, the same difference that
    // FocusBoardRules::backing() makes.
    EXPECT_DOUBLE_EQ(common->plan().cornerRadius, style.sectionRadius() + 18);
    EXPECT_EQ(common->boundingRect().size(), unified->context().metrics.size);
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(dynamic_cast<PanelSectionItem*>(unified->surfaces()[std::size_t(i)])) << i;

    setOptions(false);
    auto* separate = makeBoard();
    EXPECT_FALSE(separate->commonSurface());
    for (int i : {0, 1, 2, 4}) {
        auto* surface = dynamic_cast<BoardSurfaceItem*>(separate->surfaces()[std::size_t(i)]);
        ASSERT_TRUE(surface) << i;
        EXPECT_DOUBLE_EQ(surface->plan().cornerRadius, style.sectionRadius());
    }
}

TEST_F(FocusBoardTest, ZoomFromTheSavedContentSizeHeldToItsRange) {
    auto tiles = standard();
    Tile instance(Block::instance(GalleryModule::files, QUuid::createUuid()), 0, 4, 1, 1);
    instance.setContentScale(1.2);
    // Added last, so the tiles before it keep their index and it gets index 5.
    tiles.push_back(instance);
    arrange(tiles);
    FocusOptions o = style.focus();
    o.setSavedContentSize(FocusContentSize(1.0, {{GalleryModule::music, 2.0}, {GalleryModule::files, 0.5}}));
    style.setFocus(o);
    auto* b = makeBoard();
    // The saved sizes 2.0 and 0.5 are held to 1.75 and 0.75; shortcuts has no entry and takes the
    // shared 1.0. The 0.5 for files does not reach the files instance.
    EXPECT_DOUBLE_EQ(b->zooms()[0], 1.75);
    EXPECT_DOUBLE_EQ(b->zooms()[1], 0.75);
    EXPECT_DOUBLE_EQ(b->zooms()[2], 1.0);
    EXPECT_DOUBLE_EQ(b->zooms()[5], 1.2) << "an instance keeps its own";
    auto* music = dynamic_cast<ModuleView*>(b->cells()[0]);
    ASSERT_TRUE(music);
    EXPECT_DOUBLE_EQ(music->environment().focusContentZoom, 1.75);
    // The scale sits on the parent while the view keeps its small layout size: the area is divided
    // by 1.75 and grown back by the same factor, so it fills the space inside the inset.
    EXPECT_DOUBLE_EQ(music->parentItem()->scale(), 1.75);
    EXPECT_EQ(music->boundingRect().size(),
              FocusBoardRules::contentArea(b->surfaces()[0]->boundingRect().size(), style.sectionRadius(), 1.75));
}

TEST_F(FocusBoardTest, AShortcutsTileWithACardIsAModuleTile) {
    auto tiles = standard();
    // The card alone decides: without it the same tile is a FocusShortcuts, as in the first test.
    tiles[2].card = GalleryCard();
    arrange(tiles);
    auto* b = makeBoard();
    EXPECT_TRUE(dynamic_cast<ModuleView*>(b->cells()[2]));
}

TEST_F(FocusBoardTest, TheMenuOnlyLiveAndOutsideTheEditor) {
    arrange(standard());
    auto* live = makeBoard();
    ASSERT_TRUE(live->offersMenu());
    // The call returns with the menu open, so the test can trigger the action itself.
    QMenu* menu = live->openMenu(QPoint(100, 100), nullptr);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Rediger Fokus …"));
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());
    menu->actions()[0]->trigger();
    EXPECT_EQ(host->calls, QStringList{"editGallery gallery focus=true"});
    // Closed before the next makeBoard() deletes the board that opened it.
    menu->close();

    auto* preview = makeBoard(true);
    EXPECT_FALSE(preview->offersMenu());
    EXPECT_FALSE(preview->openMenu(QPoint(100, 100), nullptr));
    EXPECT_FALSE(preview->pointerSurface()->isTracking());

    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement::focusLayout({GalleryModule::quit});
    auto* editing = makeBoard();
    EXPECT_FALSE(editing->offersMenu());
    EXPECT_FALSE(editing->openMenu(QPoint(100, 100), nullptr));
}

TEST_F(FocusBoardTest, WhileEditingTheRowTakesNoClicksAndTheEditorsLayoutIsDrawn) {
    arrange(standard());
    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement::focusLayout({GalleryModule::quit, GalleryModule::files});
    auto* b = makeBoard();
    EXPECT_TRUE(b->isEditing());
    EXPECT_FALSE(b->pointerSurface()->isTracking());
    EXPECT_EQ(b->cells().size(), host->editor->current.tiles.size());
    ASSERT_TRUE(b->row());
    // The row stays visible as a preview but is out of reach for the pointer and for assistive
    // tools; the click below must leave no call.
    EXPECT_TRUE(b->row()->accessibilityHidden());
    EXPECT_FALSE(b->row()->isEnabled());
    EXPECT_FALSE(b->row()->takesChoices());
    EXPECT_TRUE(b->row()->content()->plan().preview);
    click(rowTile(1));
    EXPECT_TRUE(host->calls.isEmpty()) << host->calls.join("; ").toStdString();

    // The editor's own tools take the tiles' place once they exist.
    QGraphicsObject* drawn = nullptr;
    // Runs while the board is being built, so `drawn` is set when makeBoard() returns. The parent
    // takes ownership of the item.
    editTools = [&drawn](BoardEditor&, const BoardEditSeat& seat, QGraphicsItem* parent) -> QGraphicsObject* {
        EXPECT_GT(seat.chromeScale, 0);
        EXPECT_DOUBLE_EQ(seat.gridScale, seat.grid.scale);
        EXPECT_TRUE(seat.content && seat.finish);
        drawn = new PanelSectionItem(QSizeF(10, 10), 4, ColorScheme::light, parent);
        return drawn;
    };
    auto* tooled = makeBoard();
    EXPECT_EQ(tooled->editTools(), drawn);
    // With tools in place the board builds no cells, so the layout is not drawn twice.
    EXPECT_TRUE(tooled->cells().empty());
}

TEST_F(FocusBoardTest, WhileEditingTabReadingFollowsTheEditedLayoutsTabsModule) {
    arrange(standard());
    host->editor = std::make_unique<RecordingEditor>();
    host->editor->current = GalleryArrangement::focusLayout({GalleryModule::quit});
    editTools = [](BoardEditor&, const BoardEditSeat&, QGraphicsItem* parent) -> QGraphicsObject* {
        return new PanelSectionItem(QSizeF(10, 10), 4, ColorScheme::light, parent);
    };
    // Windows are loaded first, so the catalog has tab sources whose loss can be seen.
    loadWindows();
    makeBoard();
    const WindowCatalog& catalog = *host->sharedCatalog();
    ASSERT_FALSE(catalog.tabSources().empty());
    // Still without tabs: the catalog is left as it reads.
    host->editor->change(GalleryArrangement::focusLayout({GalleryModule::files}));
    EXPECT_FALSE(catalog.tabSources().empty());
    host->editor->change(GalleryArrangement::focusLayout({GalleryModule::files, GalleryModule::tabs}));
    EXPECT_FALSE(catalog.tabSources().empty());
    // It takes the step from a layout with tabs to one without to empty the sources; the first
    // change, between two layouts without tabs, left them alone. So the steps have to run in this
    // order.
    host->editor->change(GalleryArrangement::focusLayout({GalleryModule::quit}));
    EXPECT_TRUE(catalog.tabSources().empty());
}

// App items carry application indices: in a window-switching session they must not be taken for
// window rows before the catalog publishes.
TEST_F(FocusBoardTest, AnEmptyCatalogShowsAppsThatChooseOnlyWhenSwitchingApps) {
    arrange(standard());
    // The session switches windows while the catalog is still empty: the row falls back to the
    // session's apps but takes no choices.
    setOptions(false, true);
    auto* b = makeBoard();
    ASSERT_TRUE(b->row());
    EXPECT_EQ(b->row()->items().size(), host->sessionApps.size());
    EXPECT_FALSE(b->row()->takesChoices());
    click(rowTile(1));
    ASSERT_TRUE(rowTile(1));
    rowTile(1)->onHover(1, true, QPointF(10, 10));
    EXPECT_TRUE(host->calls.isEmpty()) << host->calls.join("; ").toStdString();

    // The catalog publishes: one row per window, and a click chooses it.
    loadWindows();
    // The board is the same one; its row now counts windows, and index 1 means the window at that
    // place.
    EXPECT_EQ(b->row()->items().size(), catalog->entries().size());
    EXPECT_TRUE(b->row()->takesChoices());
    click(rowTile(1));
    EXPECT_EQ(host->calls, QStringList{"choose 1"});

    host->calls.clear();
    // The catalog is empty again, but now the session switches apps, so application indices are
    // the right ones to choose by.
    catalog->clear(false);
    setOptions(false, false);
    auto* apps = makeBoard();
    EXPECT_TRUE(apps->row()->takesChoices());
    click(rowTile(1));
    EXPECT_EQ(host->calls, QStringList{"choose 1"});
}

TEST_F(FocusBoardTest, TheRowFollowsTheSelection) {
    arrange(standard());
    auto* b = makeBoard();
    GallerySelection s = host->selection.value();
    s.index = 2;
    // Setting the value is enough for the live row to follow; the board is not rebuilt.
    host->selection.setValue(s);
    EXPECT_EQ(b->row()->content()->plan().selection.index, 2);
    ASSERT_TRUE(rowTile(2));
    EXPECT_TRUE(rowTile(2)->isSelected());
    auto* preview = makeBoard(true);
    // The host still has index 2 selected, so 1 shows that a preview does not follow it.
    EXPECT_EQ(preview->row()->content()->plan().selection.index, 1);
}

class FocusShortcutsTest : public FocusBoardTest {
protected:
    FocusShortcuts* make(QSizeF size = QSizeF(420, 160), double zoom = 1) {
        // A copy, so the zoom does not stay in the fixture's environment.
        WidgetEnvironment env = environment;
        env.focusContentZoom = zoom;
        shortcuts.reset(new FocusShortcuts(*host, *library, env, std::make_shared<FileIconCache>(&mac.workspace()), size));
        scene.addItem(shortcuts.get());
        return shortcuts.get();
    }
    const QUrl kalender = QUrl::fromLocalFile(QStringLiteral("/Applications/Kalender.app"));
    const QUrl xcode = QUrl::fromLocalFile(QStringLiteral("/Applications/Xcode.app"));
    std::unique_ptr<FocusShortcuts> shortcuts;
};

TEST_F(FocusShortcutsTest, AnEmptyListShowsTheHeaderAndOneLargeAddButton) {
    setApps({});
    auto* s = make();
    ASSERT_TRUE(s->header());
    EXPECT_EQ(texts(s->header()), QStringList{QStringLiteral("Appsnarveier")});
    EXPECT_EQ(s->header()->title()->look().symbol, QStringLiteral("square.grid.2x2"));
    ASSERT_TRUE(s->addButton());
    EXPECT_EQ(s->addButton()->accessibilityLabel(), QStringLiteral("Legg til en app"));
    ASSERT_TRUE(s->emptyButton());
    EXPECT_FALSE(s->grid());
    EXPECT_EQ(texts(s->emptyButton()), QStringList{QStringLiteral("Legg til en app")});
    EXPECT_DOUBLE_EQ(s->emptyButton()->size().width(), 420);
    // The button ends at the lower edge of the 160 points, so it takes the space left under the
    // header.
    EXPECT_NEAR(s->emptyButton()->pos().y() + s->emptyButton()->size().height(), 160, 1e-9);
}

TEST_F(FocusShortcutsTest, BothAddButtonsOpenTheGallerySettingsBeforeThePicker) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        setApps(empty ? QList<QUrl>{} : QList<QUrl>{kalender});
        host->calls.clear();
        auto* s = make();
        // Empty until the settings open. An empty optional equals no number, so the comparison
        // below also fails when the settings were not shown.
        std::optional<std::size_t> requestsThen;
        // The chooser keeps its requests over both rounds of the loop, so the count is compared
        // with this start.
        const std::size_t before = chooser.requests().size();
        host->onShowSettings = [&] { requestsThen = chooser.requests().size(); };
        // The answer has to wait in the queue before the click asks for it.
        chooser.enqueue({xcode});
        click(empty ? s->emptyButton() : s->addButton());
        EXPECT_EQ(requestsThen, before);
        EXPECT_EQ(chooser.requests().size(), before + 1);
        EXPECT_TRUE(library->config().apps.contains(xcode));
        EXPECT_EQ(host->calls, QStringList{"showSettings gallery"});
    }
}

TEST_F(FocusShortcutsTest, TheGridOpensItsAppsAndFollowsTheGeometry) {
    setApps({kalender, xcode});
    auto* s = make();
    ASSERT_TRUE(s->grid());
    // The header and one spacing at zoom 1 come off the height of 160; the grid gets the rest.
    const double top = s->header()->boundingRect().height() + FocusShortcutsGrid::spacing(1);
    EXPECT_EQ(s->geometry(), FocusShortcutsGrid(QSizeF(420, 160 - top), WidgetSizing(), 1, 2));
    EXPECT_EQ(s->grid()->scroll().columns, 2);
    EXPECT_EQ(s->grid()->scroll().columnGap, 6);
    ASSERT_TRUE(s->cell(0));
    ASSERT_TRUE(s->cell(1));
    EXPECT_EQ(s->cell(1)->toolTip(), QStringLiteral("Xcode"));
    EXPECT_GE(s->cell(0)->size().height(), s->geometry().minimumCellHeight);
    EXPECT_LE(s->cell(0)->size().width(), s->geometry().labelWidth);
    click(s->cell(1));
    EXPECT_EQ(host->calls, QStringList{"open " + xcode.toString()});
    // The list changes: the grid follows.
    setApps({kalender});
    EXPECT_EQ(s->grid()->scroll().count, 1);
}

TEST_F(FocusBoardTest, TheFactoryBuildsTheFokusBoardWithItsClickAreas) {
    arrange(standard());
    host->currentStyle = style;
    GalleryBoardFactory factory = makeFactory();
    EXPECT_TRUE(factory.builds(GalleryStyle::Layout::focus));
    auto made = factory.make(*host, style, QSizeF(1512, 900), false, {});
    ASSERT_TRUE(made);
    auto* b = dynamic_cast<FocusBoard*>(made->root.get());
    ASSERT_TRUE(b);
    // Worked out again from the same inputs, which shows that the factory uses the library's
    // arrangement, the session's app count and no editing.
    const FocusMetrics metrics(QSizeF(1512, 900), style, GalleryArrangement(library->config(), true),
                               int(host->sessionApps.size()), false);
    EXPECT_EQ(b->context().metrics, metrics);
    EXPECT_EQ(made->size, metrics.size);
    EXPECT_FALSE(made->wrapped);
    ASSERT_TRUE(made->clickAreas);
    const QRectF frame(QPointF(200, 90), metrics.size);
    EXPECT_EQ(made->clickAreas(frame, 6), FocusBoardRules::clickAreas(metrics, style, 6, StripMode::circular, frame));
    EXPECT_EQ(made->clickAreas(frame, 6).size(), standard().size());

    // Degenerate sizes build no board: the panel shows its row.
    for (QSizeF area : {QSizeF(0, 0), QSizeF(1512, 0), QSizeF(-5, 900)})
        EXPECT_FALSE(factory.make(*host, style, area, false, {})) << area.width() << "x" << area.height();
}

// The panel hosts the board unwrapped, hands the tap one area per tile, and a right click on a
// tile (the context-menu request X11 sends with the press) opens the board's menu.
TEST_F(FocusBoardTest, ThePanelHostsTheBoardAndARightClickOpensItsMenu) {
    arrange(standard());
    host->currentStyle = style;
    // Declared before the panel and so destroyed after it, as the panel is given just a pointer.
    GalleryBoardFactory factory = makeFactory();
    PanelServices services;
    services.screens = &mac.screenService();
    services.display = &mac.displayOptions();
    services.defaults = &defaults;
    GalleryPanel panel(services);
    panel.setBoardFactory(&factory);
    panel.prepare(*host, false);
    panel.reveal();
    ASSERT_TRUE(panel.contentView());
    auto* b = dynamic_cast<FocusBoard*>(panel.contentView()->host().root());
    ASSERT_TRUE(b);
    EXPECT_FALSE(panel.rowContent());
    EXPECT_EQ(panel.clickAreas(int(host->sessionApps.size())).size(), standard().size());

    GraphicsHost& view = panel.contentView()->host();
    const QRectF music = b->surfaces()[0]->mapRectToScene(b->surfaces()[0]->boundingRect());
    // From scene to viewport to screen: the event wants both the local and the global point.
    const QPoint local = view.mapFromScene(music.center());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local, view.viewport()->mapToGlobal(local));
    // Delivered before the call returns, so the menu can be checked on the next line.
    QCoreApplication::sendEvent(view.viewport(), &menu);
    ASSERT_TRUE(b->menu());
    EXPECT_TRUE(b->menu()->isVisible());
    b->menu()->actions()[0]->trigger();
    EXPECT_EQ(host->calls, QStringList{"editGallery gallery focus=true"});
    panel.dismiss(false);
}

}  // namespace
}  // namespace ovinta::test
