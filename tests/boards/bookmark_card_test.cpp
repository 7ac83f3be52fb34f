// A bookmark card on a tile: which list it shows, its rows and icon cells (titles, tooltips,
// glyph buttons, lazy cells), its customise and empty states, and the edit action of the tile.
#include "board_fixture.h"
#include "boards/views/bookmark_card.h"
#include "boards/views/module_view.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/views/widget_glyph.h"

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

const QUrl calendar = QUrl::fromLocalFile(QStringLiteral("/System/Applications/Calendar.app"));
const QUrl kalender = QUrl::fromLocalFile(QStringLiteral("/Applications/Kalender.app"));
const QUrl xcode = QUrl::fromLocalFile(QStringLiteral("/Applications/Xcode.app"));
const QUrl terminal = QUrl::fromLocalFile(QStringLiteral("/System/Applications/Utilities/Terminal.app"));
const QUrl safari = QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app"));
const QUrl notes = QUrl::fromLocalFile(QStringLiteral("/System/Applications/Notes.app"));

class BookmarkCardTest : public TileSceneTest {
protected:
    // Clicks end up in `opened` and `edits` through the two callbacks, which hold `this`, so the
    // card must not be used after the fixture. A fresh icon cache per card lets the big grid test
    // count lookups from zero.
    BookmarkCard* card(GalleryModule module, const GalleryCard& options, QSizeF size = QSizeF(300, 200),
                       bool compact = false) {
        return show(new BookmarkCard(
            module, options, *library, compact, [this](const QUrl& url) { opened << url; }, [this] { ++edits; },
            environment, std::make_shared<FileIconCache>(&mac.workspace()), size));
    }
    // Without a header the grid gets the card's whole size, which the expected BookmarkGrid below
    // relies on.
    static GalleryCard iconsCard(bool header = false) {
        GalleryCard c;
        c.layout = GalleryCard::Layout::icons;
        c.showHeader = header;
        return c;
    }
    // Needs a card with a scroller, which an empty list does not have. Covers just the cells built
    // so far, and one that is not a WidgetButtonItem comes out as null.
    static std::vector<WidgetButtonItem*> cells(BookmarkCard* c) {
        std::vector<WidgetButtonItem*> out;
        for (int i : c->scroller()->builtIndices()) out.push_back(dynamic_cast<WidgetButtonItem*>(c->scroller()->cell(i)));
        return out;
    }

    QList<QUrl> opened;
    int edits = 0;
};

TEST_F(BookmarkCardTest, IconCellsFollowTheGridAndOpenTheirItem) {
    setApps({calendar, xcode, terminal, safari, notes});
    BookmarkCard* c = card(GalleryModule::shortcuts, iconsCard());
    // Five icons in 300 by 200 points make three columns in two rows, so a cell is 300 / 3 = 100
    // wide and 200 / 2 = 100 high.
    EXPECT_EQ(c->grid(), BookmarkGrid(iconsCard(), QSizeF(300, 200), 5, {}));
    EXPECT_EQ(c->grid().columns, 3);
    const auto built = cells(c);
    ASSERT_EQ(built.size(), 5u);
    EXPECT_EQ(built[0]->accessibilityLabel(), QStringLiteral("Calendar"));
    EXPECT_EQ(built[0]->toolTip(), QStringLiteral("/System/Applications/Calendar.app"));
    EXPECT_TRUE(built[0]->feedback().glyph);
    EXPECT_EQ(built[0]->size(), QSizeF(100, 100));
    const auto glyphs = all<WidgetGlyph>(built[0]);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_DOUBLE_EQ(glyphs[0]->geometry().side, 64);
    EXPECT_EQ(texts(built[4]), QStringList{QStringLiteral("Notes")});
    click(built[2]);
    EXPECT_EQ(opened, QList<QUrl>{terminal});
}

TEST_F(BookmarkCardTest, SharedCardsShowTheLibrarysListAndOwnCardsTheirItems) {
    setApps({kalender});
    setFiles({QUrl::fromLocalFile(QStringLiteral("/Users/kari/rapport.pdf"))});
    GalleryCard options;
    options.items = {xcode, terminal};
    // The card's own two items are set but ignored while `shared` keeps its default. The library
    // has a single app, so a count of 1 tells the two lists apart.
    BookmarkCard* shared = card(GalleryModule::shortcuts, options);
    ASSERT_EQ(shared->items().size(), 1u);
    EXPECT_EQ(shared->items()[0].title, QStringLiteral("Kalender"));
    BookmarkCard* files = card(GalleryModule::files, options);
    ASSERT_EQ(files->items().size(), 1u);
    EXPECT_EQ(files->items()[0].title, QStringLiteral("rapport.pdf"));
    // Changes the test's copy; the first card goes on sharing, which the last check relies on.
    options.shared = false;
    EXPECT_EQ(card(GalleryModule::shortcuts, options)->items().size(), 2u);
    // It follows the library's configuration.
    setApps({kalender, safari});
    EXPECT_EQ(shared->items().size(), 2u);
}

TEST_F(BookmarkCardTest, ListRowsCarryTitleTooltipAndOpenTheirItem) {
    setApps({kalender, xcode});
    // A default card is a list with a header, unlike the icon cards above.
    BookmarkCard* c = card(GalleryModule::shortcuts, GalleryCard());
    ASSERT_TRUE(c->header());
    EXPECT_EQ(texts(c->header()).value(0), QStringLiteral("Appsnarveier"));
    const auto rows = cells(c);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->feedback().glyph);
    EXPECT_EQ(rows[0]->accessibilityLabel(), QStringLiteral("Kalender"));
    EXPECT_EQ(rows[0]->toolTip(), QStringLiteral("/Applications/Kalender.app"));
    EXPECT_DOUBLE_EQ(rows[0]->size().height(), c->listGeometry().rowHeight);
    click(rows[1]);
    EXPECT_EQ(opened, QList<QUrl>{xcode});
    // The header's button reaches the same edit callback as the button of the empty state.
    click(c->header()->button());
    EXPECT_EQ(edits, 1);
}

TEST_F(BookmarkCardTest, AnEmptyListOffersToChooseContent) {
    setApps({});
    BookmarkCard* c = card(GalleryModule::shortcuts, GalleryCard());
    ASSERT_TRUE(c->chooseButton());
    EXPECT_FALSE(c->scroller());
    EXPECT_EQ(texts(c->chooseButton()), QStringList{QStringLiteral("Velg innhold")});
    // Full width, with the bottom edge at the card's 200 points: the button takes the space down
    // to the lower edge, whatever stands above it.
    EXPECT_DOUBLE_EQ(c->chooseButton()->size().width(), 300);
    EXPECT_DOUBLE_EQ(c->chooseButton()->pos().y() + c->chooseButton()->size().height(), 200);
    click(c->chooseButton());
    EXPECT_EQ(edits, 1);
}

TEST_F(BookmarkCardTest, TheSingleLayoutShowsTheFirstItemFillingTheCard) {
    setApps({kalender, xcode, terminal});
    GalleryCard options = iconsCard();
    options.layout = GalleryCard::Layout::single;
    // The second and third item get no cell, and the one cell has the card's full 220 by 180
    // instead of a share of a grid.
    const auto built = cells(card(GalleryModule::shortcuts, options, QSizeF(220, 180)));
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->size(), QSizeF(220, 180));
    EXPECT_EQ(built[0]->accessibilityLabel(), QStringLiteral("Kalender"));
}

TEST_F(BookmarkCardTest, BigGridsBuildOnlyTheCellsNearTheView) {
    QList<QUrl> many;
    for (int i = 0; i < 1000; ++i) many << QUrl::fromLocalFile(QStringLiteral("/Users/kari/bilde %1.png").arg(i));
    setFiles(many);
    BookmarkCard* c = card(GalleryModule::files, iconsCard());
    const auto built = c->scroller()->builtIndices();
    // 40 is an upper bound, not the exact count; what matters is that it stays far below the 1000
    // items.
    EXPECT_LT(built.size(), 40u);
    EXPECT_EQ(c->icons().lookups(), int(built.size()));
    // Far enough down that no cell of the first view is still built, so the second batch adds one
    // lookup per cell to the first. A small offset would leave cells common to both and break the
    // sum below.
    c->scroller()->setOffset({0, 5000});
    EXPECT_LT(c->scroller()->builtIndices().size(), 40u);
    EXPECT_EQ(c->icons().lookups(), int(built.size() + c->scroller()->builtIndices().size()));
}

class TileEditTest : public BookmarkCardTest {};

TEST_F(TileEditTest, TheCardsEditOpensTheEditorOnThisTile) {
    setApps({});
    // The set contains shortcuts, so the lookup on the next line finds a tile to dereference.
    GalleryArrangement layout(GalleryModuleSet{GalleryModule::shortcuts});
    Tile t = *layout.tile(Block::module(GalleryModule::shortcuts));
    t.card = GalleryCard();
    // The layout the host's editor starts from holds the same tile, so the click can have it
    // configured once the editor is open.
    host->editorLayout = layout;
    auto* view = show(new ModuleView(GalleryModule::shortcuts, *host, *library, *catalog, false, true, t, environment,
                                     {&mac.workspace(), {}}, QSizeF(300, 200)));
    ASSERT_TRUE(view->bookmarkCard());
    click(view->bookmarkCard()->chooseButton());
    // The order counts: the editor opens first, then the tile is configured in it.
    EXPECT_EQ(host->calls, (QStringList{QStringLiteral("editGallery gallery focus=true"), QStringLiteral("configure Appsnarveier")}));

    // In a preview nothing happens.
    host->calls.clear();
    // With the calls and the editor cleared, whatever shows up next comes from the preview alone.
    host->editor.reset();
    auto* preview = show(new ModuleView(GalleryModule::shortcuts, *host, *library, *catalog, true, false, t, environment,
                                        {&mac.workspace(), {}}, QSizeF(300, 200)));
    click(preview->bookmarkCard()->chooseButton());
    EXPECT_TRUE(host->calls.isEmpty());
}

}  // namespace
}  // namespace ovinta::test
