// A bookmark card's geometry and items: the icon grid from the card, its space, the item count
// and the tile's overrides; the list layout's rows; which list a card shows and how items are
// titled.
#include "boards/bookmark_grid.h"
#include "boards/bookmark_item.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

GalleryCard iconsCard(bool automatic = true, bool names = true) {
    GalleryCard c;
    c.layout = GalleryCard::Layout::icons;
    c.automatic = automatic;
    c.showNames = names;
    return c;
}
// The three WidgetSizing arguments are icon, padding and gap; an empty one sets no override for
// that value.
WidgetSizing gapOf(double gap) { return WidgetSizing(std::nullopt, std::nullopt, gap); }
WidgetSizing iconOf(double icon) { return WidgetSizing(icon, std::nullopt, std::nullopt); }

TEST(BookmarkGridTest, AutomaticIconsFillTheCard) {
    struct Case {
        const char* name;
        WidgetSizing sizing;
        double gap, cellWidth, width, height, room, icon, font;
        int columns;
    } cases[] = {
        {"no overrides", {}, 0, 100, 300, 100, 77, 64, 13, 3},
        {"gap 10 caps the cell", gapOf(10), 10, 88, 284, 95, 72, 64, 13, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case three cells of 88 and two gaps of 10 give the width 284, and (200 −
        // 10) / 2 = 95 the height. An even split of 300 would allow cells of about 93.3, so the
        // cap shows. The room is 23 points less than the cell height in both cases: 100 − 23 = 77
        // and 95 − 23 = 72.
        const BookmarkGrid g(iconsCard(), QSizeF(300, 200), 5, c.sizing);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_DOUBLE_EQ(g.gap, c.gap);
        EXPECT_DOUBLE_EQ(g.cellWidth(), c.cellWidth);
        EXPECT_DOUBLE_EQ(g.width, c.width);
        EXPECT_DOUBLE_EQ(g.height, c.height);
        EXPECT_DOUBLE_EQ(g.room, c.room);
        EXPECT_DOUBLE_EQ(g.icon, c.icon);
        EXPECT_DOUBLE_EQ(g.font, c.font);
    }
}

TEST(BookmarkGridTest, ManualColumnsAndRowsAreHeldToTheGrid) {
    struct Case {
        qint64 columns, rows;
        int expectedColumns;
        double cellHeight;  // 200 points shared by the visible rows
    } cases[] = {{9, 7, 6, 50}, {2, 0, 2, 200}, {0, 2, 1, 100}};
    for (const auto& c : cases) {
        // Automatic layout is off, so the card's own columns and rows count.
        GalleryCard card = iconsCard(false);
        card.setColumns(c.columns);
        card.setRows(c.rows);
        // Columns end up between 1 and 6 and rows between 1 and 4: 7 rows count as 4, so a cell is
        // 200 / 4 = 50 high, and 0 rows count as one row of 200.
        const BookmarkGrid g(card, QSizeF(300, 200), 12, {});
        EXPECT_EQ(g.columns, c.expectedColumns) << c.columns << " x " << c.rows;
        EXPECT_DOUBLE_EQ(g.height, c.cellHeight) << c.columns << " x " << c.rows;
    }
}

TEST(BookmarkGridTest, OverridesAreHeldToTheirRanges) {
    // One item in a large card: the icon is the setting's.
    EXPECT_DOUBLE_EQ(BookmarkGrid(iconsCard(), QSizeF(1000, 1000), 1, iconOf(0)).icon, 1);
    // One item gets the whole 1000 points, so its cell does not limit the icon and the range from
    // 1 to 240 decides.
    EXPECT_DOUBLE_EQ(BookmarkGrid(iconsCard(), QSizeF(1000, 1000), 1, iconOf(500)).icon, 240);
    EXPECT_DOUBLE_EQ(BookmarkGrid(iconsCard(), QSizeF(1000, 1000), 4, gapOf(-5)).gap, 0);
    EXPECT_DOUBLE_EQ(BookmarkGrid(iconsCard(), QSizeF(1000, 1000), 4, gapOf(100)).gap, 60);
    // A card's own icon size counts without an override.
    GalleryCard card = iconsCard();
    card.setIconSize(32);
    EXPECT_DOUBLE_EQ(BookmarkGrid(card, QSizeF(1000, 1000), 1, {}).icon, 32);
}

TEST(BookmarkGridTest, SingleLayoutIsOneCellFillingTheCard) {
    GalleryCard card = iconsCard();
    card.layout = GalleryCard::Layout::single;
    // Seven items still give one cell; the count does not split the card.
    const BookmarkGrid g(card, QSizeF(220, 180), 7, {});
    EXPECT_EQ(g.columns, 1);
    EXPECT_DOUBLE_EQ(g.width, 220);
    EXPECT_DOUBLE_EQ(g.height, 180);
}

TEST(BookmarkGridTest, MoreColumnsThanFitMakeTheGridWider) {
    GalleryCard card = iconsCard(false);
    card.setColumns(6);
    // Six columns in 200 points would be about 33 wide, but a cell keeps 50, so the grid becomes 6
    // × 50 = 300 wide, 100 more than the card.
    const BookmarkGrid g(card, QSizeF(200, 150), 6, {});
    EXPECT_EQ(g.columns, 6);
    EXPECT_DOUBLE_EQ(g.cellWidth(), 50);
    EXPECT_DOUBLE_EQ(g.width, 300);
}

TEST(BookmarkListTest, RowsFillTheCardAndIconsFitTheirRows) {
    struct Case {
        const char* name;
        bool compact;
        double available;
        WidgetSizing sizing;
        double rowHeight, icon, padding, spacing;
    } cases[] = {
        {"Galleri", false, 200, {}, 40, 30, 5, 0},
        {"Fokus", true, 155, {}, 31, 21, 5, 0},
        {"icon 40, padding 4", false, 200, WidgetSizing(40, 4, std::nullopt), 200.0 / 4, 40, 4, 0},
        {"padding 30 counts as 16", false, 200, WidgetSizing(std::nullopt, 30, std::nullopt), 200.0 / 3, 32, 16, 0},
        {"gap 100 counts as 60", false, 200, gapOf(100), 70, 32, 5, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole rows fill the height: five of 40 make 200 and five of 31 make 155. In these two
        // cases the icon is the row less its padding on both sides, 40 − 10 = 30 and 31 − 10 = 21.
        // With a gap of 60, two rows share the rest: (200 − 60) / 2 = 70.
        const BookmarkList l(c.compact, c.available, c.sizing);
        EXPECT_DOUBLE_EQ(l.rowHeight, c.rowHeight);
        // An icon of 40 with padding 4 needs 48 points, so four rows fit in 200 and grow to 50.
        EXPECT_DOUBLE_EQ(l.icon, c.icon);
        EXPECT_DOUBLE_EQ(l.padding, c.padding);
        EXPECT_DOUBLE_EQ(l.spacing, c.spacing);
    }
}

TEST(BookmarkItemTest, SharedCardsShowTheModulesListAndItemsAreTitledByTheirPath) {
    GalleryConfiguration config;
    config.files = {QUrl::fromLocalFile(QStringLiteral("/Users/kari/rapport.pdf"))};
    config.apps = {QUrl::fromLocalFile(QStringLiteral("/Applications/Kalender.app"))};
    GalleryCard card;
    card.items = {QUrl::fromLocalFile(QStringLiteral("/Users/kari/egen.txt"))};
    EXPECT_EQ(BookmarkItem::items(card, config, GalleryModule::shortcuts), config.apps);
    EXPECT_EQ(BookmarkItem::items(card, config, GalleryModule::files), config.files);
    // Up to here the card's own item was ignored, though it was set.
    card.shared = false;
    EXPECT_EQ(BookmarkItem::items(card, config, GalleryModule::shortcuts), card.items);

    const BookmarkItem app = BookmarkItem::of(config.apps.front(), GalleryModule::shortcuts);
    EXPECT_EQ(app.title, QStringLiteral("Kalender"));
    EXPECT_EQ(app.path, QStringLiteral("/Applications/Kalender.app"));
    EXPECT_EQ(BookmarkItem::of(config.files.front(), GalleryModule::files).title, QStringLiteral("rapport.pdf"));
    // The module decides the title: shortcuts drop the suffix, here even from a pdf, while files
    // keep it.
    EXPECT_EQ(BookmarkItem::of(config.files.front(), GalleryModule::shortcuts).title, QStringLiteral("rapport"));
    // A folder's address may end in a slash; a dot file keeps its name.
    EXPECT_EQ(BookmarkItem::of(QUrl(QStringLiteral("file:///Users/kari/Dokumenter/")), GalleryModule::files).title,
              QStringLiteral("Dokumenter"));
    // The name begins with its single dot, so cutting from there would leave an empty title.
    EXPECT_EQ(BookmarkItem::of(QUrl::fromLocalFile(QStringLiteral("/Users/kari/.profile")), GalleryModule::shortcuts).title,
              QStringLiteral(".profile"));
}

}  // namespace
}  // namespace ovinta
