// A module tile as the boards show it: what each module's tile holds (header, rows, empty
// states, the bookmark card, the quit rows, the music slot), where its clicks go, its rows'
// heights and lazy building, and the music tiles' roles.
#include "board_fixture.h"
#include "boards/views/bookmark_card.h"
#include "boards/views/bordered_button_item.h"
#include "boards/views/module_view.h"
#include "boards/views/music_placeholder_item.h"
#include "boards/views/quit_app_rows.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/views/symbol_icon.h"

#include <QFile>
#include <QGraphicsSceneWheelEvent>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// Builds single module tiles on a fake desktop and checks what they hold and which calls their
// clicks send to the recording host. A test first prepares the library's files, the loaded
// windows, the session's applications, the environment or the services, then calls tile(), which
// hands these to a new ModuleView. Clicks show up as strings in host->calls, and file choosing
// shows up in the chooser's requests. Lists are compared through the rows that are built, which
// for a long list is a small part of them.
class ModuleViewTest : public TileSceneTest {
protected:
    // Passes on the fixture's environment and services as they are at the call, so a test changes
    // them before it makes the tile they are meant for. Without a Tile the view gets no card and
    // shows the module's plain form.
    ModuleView* tile(GalleryModule module, std::optional<Tile> t = std::nullopt, QSizeF size = QSizeF(300, 220),
                     bool preview = false, bool compact = false) {
        return show(new ModuleView(module, *host, *library, *catalog, preview, compact, std::move(t), environment,
                                   services, size));
    }
    // The position and size are fixed, as these tests show one tile at a time; what varies is the
    // module and the card.
    static Tile tileOf(GalleryModule module, std::optional<GalleryCard> card = std::nullopt) {
        Tile t(Block::module(module), 0, 1, 1, 1);
        t.card = std::move(card);
        return t;
    }
    // The position of the first catalog entry with this title, or -1 if there is none. The host
    // records this catalog index when a window is chosen, and it need not match the row's place in
    // the tile.
    int entryIndex(const QString& title) const {
        const auto& entries = catalog->entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].title() == title) return int(i);
        return -1;
    }
    // Puts a small file in the temporary folder and returns its URL. Its content doesn't matter,
    // just that the path exists.
    QUrl file(const char* name) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ovinta");
        return QUrl::fromLocalFile(path);
    }
    // The row list's built rows, in order.
    static std::vector<WidgetButtonItem*> rowsOf(ModuleView* view) {
        std::vector<WidgetButtonItem*> out;
        // A tile without a row list, such as a bookmark card or an empty state, gives an empty
        // vector, so callers check the size before they index.
        if (!view->rows()) return out;
        for (int i : view->rows()->builtIndices()) out.push_back(dynamic_cast<WidgetButtonItem*>(view->rows()->cell(i)));
        return out;
    }

    QTemporaryDir folder;
    // No music widget factory is set by default; the music role test puts one in before it builds
    // its tiles.
    ModuleView::Services services{&mac.workspace(), {}};
};

// --- Files ---

TEST_F(ModuleViewTest, FilesTileListsTheSharedFilesUnderItsHeaderAndOpensThem) {
    const QUrl report = file("rapport.pdf");
    // This file is not written, so the list holds one path that exists and one that doesn't, and
    // both must get a row.
    const QUrl missing = QUrl::fromLocalFile(folder.filePath(QStringLiteral("borte.pdf")));
    setFiles({report, missing});
    ModuleView* view = tile(GalleryModule::files);
    ASSERT_TRUE(view->header());
    // value(0) gives an empty string when the header has no texts, so the check fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(texts(view->header()).value(0), QStringLiteral("Filer og mapper"));
    ASSERT_TRUE(view->header()->button());
    EXPECT_EQ(view->header()->button()->accessibilityLabel(), QStringLiteral("Legg til i Filer og mapper"));
    EXPECT_FALSE(view->bookmarkCard());
    const auto rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->accessibilityLabel(), QStringLiteral("rapport.pdf"));
    EXPECT_EQ(rows[0]->toolTip(), report.toLocalFile());
    EXPECT_DOUBLE_EQ(rows[0]->size().height(), 41);
    // A missing file opens through the host all the same; the host reports the failure.
    click(rows[1]);
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("open ") + missing.toString()});
}

// Clicks can arrive after the coordinator has been destroyed while the tile is still on screen,
// and they must then be dropped without a crash.
TEST_F(ModuleViewTest, ActionsDoNothingOnceTheCoordinatorIsGone) {
    setFiles({file("rapport.pdf")});
    ModuleView* view = tile(GalleryModule::files);
    // Taken while the host is alive; the same row objects are clicked after it has gone.
    const auto rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 1u);
    host.reset();
    rows[0]->click();
    view->header()->button()->click();
    // The host can no longer record anything, so the chooser, which outlives it, shows that the
    // header button asked for no files.
    EXPECT_TRUE(chooser.requests().empty());
}

TEST_F(ModuleViewTest, AddingFilesAsksForTheGallerySettingsFirst) {
    setFiles({});
    ModuleView* view = tile(GalleryModule::files);
    ASSERT_TRUE(view->emptyButton());
    EXPECT_EQ(texts(view->emptyButton()), QStringList{QStringLiteral("Legg til en fil eller mappe")});
    // Stays unset if the settings are not shown, and so tells that apart from a recorded count of
    // zero.
    std::optional<std::size_t> requestsThen;
    // Runs at the moment the settings are asked for. A count of 0 then means that the chooser had
    // not been asked yet, which proves the order.
    host->onShowSettings = [&] { requestsThen = chooser.requests().size(); };
    const QUrl chosen = file("notat.txt");
    // The answer has to be queued before the click, since the request made by the click takes it.
    chooser.enqueue({chosen});
    click(view->emptyButton());
    EXPECT_EQ(requestsThen, 0u);
    EXPECT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(library->config().files, QList<QUrl>{chosen});
    // The tile follows the library.
    ASSERT_EQ(rowsOf(view).size(), 1u);
    EXPECT_FALSE(view->emptyButton());
    // The header's button goes the same way as the empty button. No answer is queued this time,
    // but the settings and the request are counted all the same.
    click(view->header()->button());
    EXPECT_EQ(host->calls, (QStringList{QStringLiteral("showSettings gallery"), QStringLiteral("showSettings gallery")}));
    EXPECT_EQ(chooser.requests().size(), 2u);
}

TEST_F(ModuleViewTest, AFilesTileWithACardIsTheBookmarkCardAlone) {
    setFiles({file("rapport.pdf")});
    // A default card is enough: that the tile has a card at all, not what it says, replaces the
    // header and the rows.
    ModuleView* view = tile(GalleryModule::files, tileOf(GalleryModule::files, GalleryCard()));
    ASSERT_TRUE(view->bookmarkCard());
    EXPECT_FALSE(view->header());
    EXPECT_FALSE(view->rows());
    EXPECT_TRUE(buttonLabelled(view->bookmarkCard(), QStringLiteral("Tilpass kort")));
    EXPECT_FALSE(buttonLabelled(view, QStringLiteral("Legg til i Filer og mapper")));
}

// --- Chat windows and tabs ---

TEST_F(ModuleViewTest, ChatRowsBringTheirWindowForward) {
    loadWindows();
    ModuleView* view = tile(GalleryModule::conversations);
    QStringList titles;
    for (auto* row : rowsOf(view)) titles << row->accessibilityLabel();
    // Three conversation windows are expected among those loaded; the size is checked first, and
    // then two titles, whatever their order.
    EXPECT_EQ(titles.size(), 3);
    EXPECT_TRUE(titles.contains(QStringLiteral("Oppsummer møtenotatene")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Oppskrift på skillingsboller")));
    // The titles were collected in row order, so a title's index is also its row's index in a
    // fresh list from the same view.
    auto* claude = rowsOf(view)[std::size_t(titles.indexOf(QStringLiteral("Oppsummer møtenotatene")))];
    click(claude);
    // The row must pass on the window's index in the catalog, and the text ends in none because a
    // conversation window has no tab to name.
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("chooseWindow %1 click none").arg(entryIndex(QStringLiteral("Oppsummer møtenotatene")))});

    // A card naming one application lists only its windows, and without a header.
    GalleryCard card;
    card.sourceBundleID = QStringLiteral("com.anthropic.claudefordesktop");
    card.showHeader = false;
    ModuleView* only = tile(GalleryModule::conversations, tileOf(GalleryModule::conversations, card));
    EXPECT_FALSE(only->header());
    ASSERT_EQ(rowsOf(only).size(), 1u);
    // Without a header the rows start at the very top of the tile.
    EXPECT_DOUBLE_EQ(only->rows()->pos().y(), 0);
}

TEST_F(ModuleViewTest, TabRowsBringTheirTabForward) {
    loadWindows();
    // Taller than the default so that all the rows fit: five of 41 take 205, which leaves 195 of
    // the 400 for the header. Rows outside the view might not be built and would then be missing
    // from the count.
    ModuleView* view = tile(GalleryModule::tabs, std::nullopt, QSizeF(300, 400));
    const auto rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->accessibilityLabel(), QStringLiteral("Yr – Været for Oslo"));
    click(rows[3]);
    ASSERT_EQ(host->calls.size(), 1);
    // The start names the window and the end names the tab by the row's label. What the host
    // writes between them is left open.
    EXPECT_TRUE(host->calls[0].startsWith(QStringLiteral("chooseWindow %1 click ").arg(entryIndex(QStringLiteral("Ruter – Reiseplanlegger")))));
    EXPECT_TRUE(host->calls[0].endsWith(rows[3]->accessibilityLabel()));
}

TEST_F(ModuleViewTest, EmptyListsAndPreviewsShowTheirTexts) {
    struct Case {
        GalleryModule module;
        bool preview;
        const char* text;
    } cases[] = {
        {GalleryModule::conversations, false, "Ingen tilgjengelige samtalevinduer"},
        {GalleryModule::tabs, false, "Ingen tilgjengelige faner"},
        {GalleryModule::conversations, true, "Åpne samtalevinduer"},
        {GalleryModule::tabs, true, "Tilgjengelige faner"},
    };
    for (const auto& c : cases) {
        // The first two cases need an empty catalog, so the preview cases come after them. With
        // windows loaded, a preview must still show its text and no rows.
        if (c.preview) loadWindows();
        ModuleView* view = tile(c.module, std::nullopt, QSizeF(300, 220), c.preview);
        ASSERT_TRUE(view->emptyText()) << c.text;
        EXPECT_EQ(view->emptyText()->look().text, QString::fromUtf8(c.text));
        EXPECT_FALSE(view->emptyButton());
        EXPECT_FALSE(view->rows());
    }
}

TEST_F(ModuleViewTest, RowsArePlainOrFittedToTheTile) {
    loadWindows();
    // These two tiles use the untouched environment, where rows have fixed heights: 41 normally
    // and 32 when compact.
    EXPECT_DOUBLE_EQ(tile(GalleryModule::tabs)->rowHeight(), 41);
    EXPECT_DOUBLE_EQ(tile(GalleryModule::tabs, std::nullopt, QSizeF(300, 220), false, true)->rowHeight(), 32);
    // A zoom other than 1 makes a compact tile fit its rows, so they leave the fixed 32.
    environment.focusContentZoom = 1.25;
    ModuleView* zoomed = tile(GalleryModule::tabs, std::nullopt, QSizeF(300, 220), false, true);
    EXPECT_TRUE(zoomed->rules().fitted());
    EXPECT_NE(zoomed->rowHeight(), 32);
    // Put back to 1 so that the sizing alone decides the next tile's row height.
    environment.focusContentZoom = 1;
    environment.widgetSizing = WidgetSizing(40, 4, std::nullopt);
    ModuleView* sized = tile(GalleryModule::tabs, std::nullopt, QSizeF(300, 260));
    // The height left for rows is the tile's 260 less whatever the header takes, read from where
    // the row list starts.
    const double area = 260 - sized->rows()->pos().y();
    EXPECT_DOUBLE_EQ(sized->rowHeight(), WidgetSizing(40, 4, std::nullopt).rowHeight(36, 29, area));
    // Fitted rows come to rest on whole rows.
    sized->rows()->scrollBy({0, 13});
    EXPECT_DOUBLE_EQ(sized->rows()->offset().y(), 0);
    sized->rows()->scrollBy({0, sized->rowHeight() * 0.6});
    EXPECT_DOUBLE_EQ(sized->rows()->offset().y(), std::min(sized->rowHeight(), sized->rows()->scroll().maxOffset().y()));
}

TEST_F(ModuleViewTest, TheWheelScrollsTheRowsAndComesToRestOnAWholeRow) {
    QList<QUrl> files;
    // The files need not exist, since the list is built from their URLs; thirty of them give the
    // list plenty to scroll through.
    for (int i = 0; i < 30; ++i) files << QUrl::fromLocalFile(folder.filePath(QStringLiteral("notat %1.txt").arg(i)));
    setFiles(files);
    environment.widgetSizing = WidgetSizing(std::nullopt, std::nullopt, 4);
    ModuleView* view = tile(GalleryModule::files);
    TileScrollItem* rows = view->rows();
    // The distance from one row's top to the next: the row height plus the 4 given to WidgetSizing
    // above.
    const double pitch = view->rowHeight() + 4;
    // Sends one wheel event to the middle of the row list. A mouse wheel is imitated with a delta
    // in steps of 120 and no phase, a touchpad with a pixel delta and a phase; a negative value
    // scrolls down.
    auto wheel = [&](int delta, QPoint pixels, Qt::ScrollPhase phase) {
        QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
        e.setScenePos(rows->mapToScene(rows->boundingRect().center()));
        e.setDelta(delta);
        e.setPixelDelta(pixels);
        e.setOrientation(Qt::Vertical);
        e.setPhase(phase);
        QCoreApplication::sendEvent(&scene, &e);
    };
    wheel(-120, {}, Qt::NoScrollPhase);
    EXPECT_DOUBLE_EQ(rows->offset().y(), pitch) << "a notch is a row";
    wheel(0, {0, -30}, Qt::ScrollUpdate);
    EXPECT_DOUBLE_EQ(rows->offset().y(), pitch + 30) << "a touchpad moves freely";
    // The end of the gesture carries one more pixel, which would leave the offset at about pitch +
    // 31. The list settles on the next whole row, 2 * pitch, instead.
    wheel(0, {0, -1}, Qt::ScrollEnd);
    EXPECT_DOUBLE_EQ(rows->offset().y(), 2 * pitch) << "and rests on a whole row";
    // Five notches up from the second row would go to three rows above the top, so the offset is
    // held at 0.
    wheel(120 * 5, {}, Qt::NoScrollPhase);
    EXPECT_DOUBLE_EQ(rows->offset().y(), 0);
}

TEST_F(ModuleViewTest, LongListsBuildAndLookUpOnlyTheRowsNearTheView) {
    QList<QUrl> files;
    for (int i = 0; i < 1000; ++i) files << QUrl::fromLocalFile(folder.filePath(QStringLiteral("dokument %1.txt").arg(i)));
    setFiles(files);
    ModuleView* view = tile(GalleryModule::files);
    const auto first = view->rows()->builtIndices();
    // A bound rather than an exact number, as how many rows are built around the view may change.
    // What matters is that it doesn't grow with the thousand files.
    EXPECT_LT(first.size(), 20u);
    // An icon is looked up when its row is built, so the count of lookups shows that the other
    // rows cost nothing.
    EXPECT_EQ(view->icons().lookups(), int(first.size()));
    // Rows are 41 high, so the offset 20500 puts row 500 at the top of the view.
    view->rows()->setOffset({0, 41 * 500});
    const auto later = view->rows()->builtIndices();
    EXPECT_LT(later.size(), 20u);
    EXPECT_TRUE(std::find(later.begin(), later.end(), 500) != later.end());
    // The lookups add up over both positions. The sum is exact because the two groups are far
    // apart and share no row.
    EXPECT_EQ(view->icons().lookups(), int(first.size() + later.size()));
}

// --- Quit ---

TEST_F(ModuleViewTest, QuitRowsQuitForceQuitOrOpenTheMenu) {
    // Wide enough for the full row with two separate buttons, and tall enough for the session's
    // applications.
    ModuleView* view = tile(GalleryModule::quit, std::nullopt, QSizeF(320, 400));
    ASSERT_TRUE(view->quitRows());
    EXPECT_TRUE(view->rules().fitted());
    QStringList names;
    for (const auto& row : view->quitRows()->rows()) names << row.source.name;
    EXPECT_FALSE(names.contains(QStringLiteral("Finder")));
    EXPECT_TRUE(names.contains(QStringLiteral("Safari")));
    const auto& safari = view->quitRows()->rows()[std::size_t(names.indexOf(QStringLiteral("Safari")))];
    // A row that isn't wide has an options button in place of these two, so the test stops here
    // rather than use the quit and force buttons.
    ASSERT_TRUE(safari.wide);
    EXPECT_EQ(safari.quit->accessibilityLabel(), QStringLiteral("Avslutt Safari"));
    EXPECT_EQ(safari.force->toolTip(), QStringLiteral("Tving avslutning av Safari"));
    click(safari.quit);
    click(safari.force);
    EXPECT_EQ(host->calls, (QStringList{QStringLiteral("quit 501 force=false"), QStringLiteral("quit 501 force=true")}));

    // A long name in a narrow tile: one options button with the name truncated in the middle.
    auto app = std::make_shared<FakeApp>(700, QStringLiteral("no.example.long"),
                                         QStringLiteral("Et program med et svært langt navn"));
    host->sessionApps = {app};
    // Cleared so that the last check sees the menu call alone, without the two quits before it.
    host->calls.clear();
    ModuleView* narrow = tile(GalleryModule::quit, std::nullopt, QSizeF(150, 120));
    ASSERT_EQ(narrow->quitRows()->rows().size(), 1u);
    const auto& row = narrow->quitRows()->rows()[0];
    EXPECT_FALSE(row.wide);
    ASSERT_TRUE(row.options);
    EXPECT_EQ(row.options->toolTip(), QStringLiteral("Avslutningsvalg for Et program med et svært langt navn"));
    // The shown text has an ellipsis but still begins as the name does, while the button's tooltip
    // carries the name in full.
    EXPECT_TRUE(row.name->shownText().contains(QStringLiteral("…")));
    EXPECT_TRUE(row.name->shownText().startsWith(QStringLiteral("Et")));
    click(row.options);
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("quitMenu 700")});
}

TEST_F(ModuleViewTest, QuitTileWithNothingToQuitOrInAPreview) {
    host->sessionApps = {mac.workspace().application(301)};  // Finder alone
    ModuleView* none = tile(GalleryModule::quit);
    // The quit module keeps its row item even when it is empty, and the empty text belongs to that
    // item, not to the view as in the other lists.
    ASSERT_TRUE(none->quitRows());
    EXPECT_TRUE(none->quitRows()->rows().empty());
    ASSERT_TRUE(none->quitRows()->emptyText());
    EXPECT_EQ(none->quitRows()->emptyText()->look().text, QStringLiteral("Ingen apper å avslutte"));

    // The session still holds just the one application, so the four names expected below must come
    // from the preview itself.
    ModuleView* preview = tile(GalleryModule::quit, std::nullopt, QSizeF(300, 220), true);
    QStringList names;
    for (const auto& row : preview->quitRows()->rows()) {
        names << row.source.name;
        // A row has either the two buttons or the options button, so unset ones are skipped. The
        // cast gives the braces one common type, which the loop needs.
        for (WidgetButtonItem* b : {static_cast<WidgetButtonItem*>(row.quit), row.force, row.options})
            if (b) {
                EXPECT_TRUE(b->isInert());
                // An inert button swallows the click, as the empty list of calls at the end
                // confirms.
                click(b);
            }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Safari"), QStringLiteral("Xcode"), QStringLiteral("Terminal"),
                                  QStringLiteral("Musikk")}));
    EXPECT_FALSE(preview->quitRows()->emptyText());
    EXPECT_TRUE(host->calls.isEmpty());
}

// --- Music ---

TEST_F(ModuleViewTest, MusicTilesShowThePlaceholderUntilTheWidgetIsGiven) {
    ModuleView* view = tile(GalleryModule::music);
    auto* placeholder = dynamic_cast<MusicPlaceholderItem*>(view->musicWidget());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(texts(placeholder), QStringList{QStringLiteral("Musikk")});
    EXPECT_FALSE(view->header());
}

TEST_F(ModuleViewTest, TheFirstMusicTileIsPrimaryAndARoleChangeRebuildsTheWidget) {
    std::vector<ModuleView::MusicWidgetRequest> requests;
    // Stands in for the real widget's factory and records each request, so the length of requests
    // counts how often widgets are built. It is set before the tiles are made because tile() hands
    // services over at that point.
    services.musicWidget = [&](const ModuleView::MusicWidgetRequest& r, QGraphicsItem* parent) -> QGraphicsObject* {
        requests.push_back(r);
        return new MusicPlaceholderItem(r.size, r.environment, r.mirror, parent);
    };
    const QUuid id = QUuid::createUuid();
    GalleryArrangement layout;
    // The order in this list decides the roles: the module tile comes before the instance, so it
    // is the primary one and the instance mirrors it.
    layout.tiles = {Tile(Block::windows(), 0, 0, 4, 1), Tile(Block::module(GalleryModule::music), 0, 1, 1, 1),
                    Tile(Block::instance(GalleryModule::music, id), 1, 1, 1, 1)};
    auto config = library->config();
    config.modules = {GalleryModule::music};
    config.arrangement = layout;
    library->setConfig(config);
    // The library has to give the layout back unchanged, since the roles below are worked out from
    // it; otherwise the later checks would mean nothing.
    ASSERT_EQ(GalleryArrangement(library->config(), false), layout);

    GalleryCard card;
    card.showArtwork = false;
    // A copy, so the card is on the tile given to the view and not on the one in the library's
    // layout. The view still finds its role.
    Tile first = layout.tiles[1];
    first.card = card;
    ModuleView* primary = tile(GalleryModule::music, first);
    ModuleView* mirror = tile(GalleryModule::music, layout.tiles[2]);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].mirror);
    // The card turns the artwork off and leaves the progress on. The second tile has no card, so
    // its artwork stays on.
    EXPECT_FALSE(requests[0].environment.cardArtwork);
    EXPECT_TRUE(requests[0].environment.cardProgress);
    EXPECT_FALSE(requests[0].settings);
    EXPECT_TRUE(requests[1].mirror);
    EXPECT_TRUE(requests[1].environment.cardArtwork);
    EXPECT_EQ(primary->musicPrimary(), true);
    EXPECT_EQ(mirror->musicPrimary(), false);

    // The editor's layout puts the instance first: the roles swap and both widgets are rebuilt.
    host->editorLayout = GalleryArrangement();
    // The same three tiles with the two music ones exchanged. The layout is set before editing
    // starts and the listeners are told last, so the views read the new order when they are
    // notified.
    host->editorLayout->tiles = {layout.tiles[0], layout.tiles[2], layout.tiles[1]};
    host->editGallery(false);
    host->listeners.notify(0);
    // Two requests from the first build and one more from each view whose role changed.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(primary->musicPrimary(), false);
    EXPECT_EQ(mirror->musicPrimary(), true);
    host->listeners.notify(0);
    EXPECT_EQ(requests.size(), 4u) << "an unchanged role keeps the widget";
}

TEST_F(ModuleViewTest, EverySymbolOfTheTilesHasAThemeIcon) {
    // Expectations rather than assertions, so one run names all the symbols that fall back and not
    // just the first.
    for (const char* name : {"music.note", "folder", "bubble.left.and.bubble.right", "macwindow.on.rectangle",
                             "square.grid.2x2", "xmark.app", "plus", "plus.circle", "chevron.right", "ellipsis.circle",
                             "slider.horizontal.3", "xmark.octagon"})
        EXPECT_FALSE(SymbolIcon::usesFallback(QString::fromLatin1(name))) << name;
}

}  // namespace
}  // namespace ovinta::test
