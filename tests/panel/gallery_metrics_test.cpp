/*
 * Checks the arithmetic that turns a gallery style, an item count and the room on screen into a
 * panel size, and then into frames for tiles, header, footer and settings button. Each layout test
 * builds a style, feeds it to GalleryMetrics for cell, columns, rows and size, and hands both to
 * GalleryContentLayout::make, which picks the visible page or strip and places the parts. The
 * expected numbers are worked by hand from the two example styles, so changing a value in
 * workedRow or workedGrid shifts the results in several tests. The strip test goes one step
 * further and feeds the metrics to NavigableStrip.
 */
#include "panel/gallery_content_layout.h"
#include "panel/gallery_metrics.h"
#include "panel/navigable_strip.h"
#include "panel/row_alignment.h"
#include "runtime/localization.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovinta {
namespace {

// The worked row example: 12 items, "A · Begrenset", icon 76, no stored inset, gap 8, inset 12,
// border 1, text 12, no names, no counter, footer or settings, radius 20.
GalleryStyle workedRow() {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::row;
    s.setIconSize(76);
    // With no stored inset the padding is derived: the 88-point cell expected below is the
    // 76-point icon plus 12 in all.
    s.setStoredIconInset(std::nullopt);
    s.setGap(8);
    s.setInset(12);
    s.setSeparateVerticalInset(std::nullopt);
    s.finish.setBorderWidth(1);
    s.setTextSize(12);
    s.names = GalleryStyle::Names::none;
    s.showCounter = false;
    s.showShortcuts = false;
    s.setShowSettings(false);
    s.setAutomaticCorners(false);
    s.setRadius(20);
    return s;
}

// The worked grid example, with header, footer and settings on. The stored inset of 6 gives the
// cell height: 48 + 2 * 6 = 60. Tests that need a barer grid switch parts off on their own copy.
GalleryStyle workedGrid() {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::grid;
    s.setIconSize(48);
    s.setStoredIconInset(6);
    s.setSavedCaptionGap(10);
    s.setGap(8);
    s.setInset(12);
    s.setSeparateVerticalInset(std::nullopt);
    s.setTextSize(13);
    s.details = true;
    s.gridNames = GalleryStyle::Names::all;
    s.showCounter = true;
    s.showShortcuts = true;
    s.setShowSettings(true);
    return s;
}

TEST(GalleryMetrics, WorkedRowExample) {
    const GalleryStyle s = workedRow();
    const RowAlignment a(s, 0, 0);
    EXPECT_EQ(a.topInset, 12);
    EXPECT_EQ(a.bottomInset, 12);
    EXPECT_EQ(a.sideInset, 12);
    EXPECT_EQ(a.captionHeight, 0);
    EXPECT_EQ(a.captionWidth, 88);  // g = 0

    // A row of n cells needs 2 * 12 + n * (88 + 8) - 8 points. Ten cells take 976 of the 1000,
    // eleven would take 1072. The nine that remain after the odd rule give the width 880, and 88 +
    // 2 * 12 gives the height 112.
    const GalleryMetrics m(s, 12, QSizeF(1000, 800), StripMode::bounded);
    EXPECT_EQ(m.cell, QSizeF(88, 88));
    EXPECT_EQ(m.columns, 9);  // fit 10, made odd for the strip
    EXPECT_EQ(m.rows, 1);
    EXPECT_EQ(m.size, QSizeF(880, 112));
    EXPECT_FALSE(m.header);
    EXPECT_FALSE(m.trailingButton);

    const auto layout = GalleryContentLayout::make(s, m, {12, {}, true, {}, false});
    EXPECT_TRUE(layout.strip);
    // The strip fills the panel between its side insets: 880 - 2 * 12.
    EXPECT_EQ(layout.stripWidth, 856);
    EXPECT_EQ(layout.tiles.size(), 9u);
    EXPECT_EQ(layout.tiles.front().frame, QRectF(12, 12, 88, 88));
}

TEST(GalleryMetrics, WorkedGridExample) {
    const GalleryStyle s = workedGrid();
    // Three columns take 24 + 3 * 204 - 8 = 628 points; a fourth would need 832 and the room is
    // 800 wide. Ten items in threes need four rows, which take 4 * 68 - 8 = 264. The height 348 is
    // then 24 for the insets, 32 for the header, 264 for the grid and 28 for the footer.
    const GalleryMetrics m(s, 10, QSizeF(800, 600), StripMode::circular);
    EXPECT_EQ(m.cell, QSizeF(196, 60));
    EXPECT_EQ(m.columns, 3);
    EXPECT_EQ(m.rows, 4);  // 7 rows fit, 4 needed
    EXPECT_EQ(m.gridHeight, 264);
    EXPECT_EQ(m.size, QSizeF(628, 348));
    EXPECT_TRUE(m.header);
    EXPECT_FALSE(m.trailingButton);

    GallerySelection sel;
    sel.index = 4;
    const auto layout = GalleryContentLayout::make(s, m, {10, sel, true, {}, false});
    ASSERT_TRUE(layout.header);
    EXPECT_EQ(layout.header->frame, QRectF(12, 12, 604, 32));
    EXPECT_EQ(layout.header->title, QStringLiteral("Rutenett"));
    EXPECT_EQ(layout.header->counter, QStringLiteral("5 av 10"));
    EXPECT_TRUE(layout.header->settingsButton);  // in the header, never also as a cell
    EXPECT_FALSE(layout.settings);
    ASSERT_TRUE(layout.footer);
    EXPECT_EQ(layout.footer->frame, QRectF(12, 308, 604, 28));
    EXPECT_EQ(layout.footer->text, QStringLiteral("Slipp ⌘ for å velge     Esc  Avbryt"));
    EXPECT_EQ(layout.tiles.size(), 10u);
    // Index 4 is the second tile of the second row, so it lies one step of 196 + 8 to the right
    // and one of 60 + 8 down. The grid starts at y = 44, straight below the header (12 + 32).
    EXPECT_EQ(layout.tiles[4].frame, QRectF(12 + 204, 44 + 68, 196, 60));
}

TEST(GalleryMetrics, GridPagesByWholePages) {
    GalleryStyle s = workedGrid();
    s.showCounter = false;
    s.showShortcuts = false;
    s.setShowSettings(false);
    // Room for 5 columns and 4 rows.
    const QSizeF room(2 * 12 + 5 * 204 - 8, 2 * 12 + 4 * 68 - 8);
    // The count of columns stays at three although five would fit. Twenty items need seven rows
    // and four fit, so a page holds 3 * 4 = 12 items.
    const GalleryMetrics m(s, 20, room, StripMode::circular);
    EXPECT_EQ(m.columns, 3);
    EXPECT_EQ(m.rows, 4);
    GallerySelection sel;
    sel.index = 13;
    auto layout = GalleryContentLayout::make(s, m, {20, sel, true, {}, false});
    // Pages start at multiples of the page size: index 13 falls in the page from 12, whose end is
    // cut to the item count, leaving 8 tiles. Tiles keep their index in the whole list, not in the
    // page.
    EXPECT_EQ(layout.pageStart, 12);
    EXPECT_EQ(layout.pageEnd, 20);
    ASSERT_EQ(layout.tiles.size(), 8u);
    EXPECT_EQ(layout.tiles.front().index, 12);
    EXPECT_EQ(layout.tiles.back().index, 19);

    const GalleryMetrics ten(s, 10, room, StripMode::circular);
    EXPECT_EQ(ten.rows, 4);
    // The selection moves as well, because index 13 would lie outside a list of ten. All ten fit
    // the twelve places of one page, so the last item still shows the page from 0.
    sel.index = 9;
    layout = GalleryContentLayout::make(s, ten, {10, sel, true, {}, false});
    EXPECT_EQ(layout.pageStart, 0);
    EXPECT_EQ(layout.pageEnd, 10);
}

TEST(GalleryMetrics, RowColumnsAndStrip) {
    GalleryStyle s = workedRow();
    // Exactly six cells wide, 592 points, so that the even count meets the odd rule of the strip
    // with nothing to spare.
    const QSizeF sixCells(2 * 12 + 6 * 96 - 8, 800);
    struct Case {
        StripMode mode;
        int count;
        int columns;
        bool strip;
    } cases[] = {
        {StripMode::bounded, 12, 5, true},    // an even count of columns drops one
        {StripMode::bounded, 6, 6, false},    // all items fit
        {StripMode::circular, 12, 5, true},
        {StripMode::standard, 12, 6, false},  // "Som før" pages instead
    };
    for (const auto& c : cases) {
        const GalleryMetrics m(s, c.count, sixCells, c.mode);
        EXPECT_EQ(m.columns, c.columns) << rawValue(c.mode).toStdString() << " " << c.count;
        EXPECT_EQ(GalleryContentLayout::usesStrip(s, m, c.count), c.strip) << rawValue(c.mode).toStdString();
    }
    // "Som før" with 12 items and 6 columns: selecting index 7 shows 6 to 11.
    const GalleryMetrics m(s, 12, sixCells, StripMode::standard);
    // Pages of six start at 0 and 6, and 7 falls in the second.
    GallerySelection sel;
    sel.index = 7;
    const auto layout = GalleryContentLayout::make(s, m, {12, sel, true, {}, false});
    EXPECT_EQ(layout.pageStart, 6);
    EXPECT_EQ(layout.pageEnd, 12);
}

// A stored "gallery.style" whose icon size is finite but absurd lays out as the size it is held
// to (0 ... 2000 points): the metrics and the strip's slots are those of that size. Under UBSan
// the strip's slot arithmetic used to convert an infinite count to int.
TEST(GalleryMetrics, AnAbsurdStoredIconSizeLaysOutAsItsHeldSize) {
    const QSizeF screen(1440, 900);
    struct Case {
        const char* stored;
        double held;
    } cases[] = {{"1e308", 2000}, {"-1e308", 0}, {"1e-308", 1e-308}};
    for (const auto& c : cases) {
        QByteArray bytes = *encodeJson(workedRow());
        // The value is changed in the encoded text so that it reaches the decoder without passing
        // setIconSize. This relies on the encoder writing the key and 76 with no space between
        // them; otherwise nothing is replaced and the 2000 and 0 cases fail.
        bytes.replace("\"iconSize\":76", QByteArray("\"iconSize\":") + c.stored);
        const auto stored = decodeJson<GalleryStyle>(bytes);
        ASSERT_TRUE(stored) << c.stored;
        GalleryStyle held = workedRow();
        held.setIconSize(c.held);
        for (StripMode mode : {StripMode::bounded, StripMode::circular, StripMode::standard}) {
            const GalleryMetrics m(*stored, 40, screen, mode);
            EXPECT_EQ(m, GalleryMetrics(held, 40, screen, mode)) << c.stored;
            EXPECT_TRUE(std::isfinite(m.cell.width()) && std::isfinite(m.size.width())) << c.stored;
            const StripLayout layout{40, m.columns, m.navigation, true};
            const NavigableStrip strip(layout, 0, false, false, m.cell.width(), stored->gap());
            const NavigableStrip heldStrip(layout, 0, false, false, m.cell.width(), held.gap());
            // The offset is a second way for a huge number to enter the slot arithmetic, so it is
            // pushed to both extremes along with the icon size.
            for (double offset : {0.0, 1e308, -1e308})
                EXPECT_EQ(strip.slotsAround(offset, 1), heldStrip.slotsAround(offset, 1)) << c.stored;
            // Even with an icon size held to 0 the strip must give at least one slot around its
            // start.
            EXPECT_FALSE(strip.slotsAround(0, 1).empty()) << c.stored;
        }
    }
}

TEST(GalleryMetrics, MinimumWidthsOnlyWithHeaderOrFooter) {
    GalleryStyle row = workedRow();
    // With neither header nor footer the panel is as narrow as its one cell: 2 * 12 + 88 = 112. A
    // footer or header raises the content to at least 250 in the row, and a header to at least 320
    // in the grid.
    EXPECT_EQ(GalleryMetrics(row, 1, QSizeF(1000, 800), StripMode::bounded).size.width(), 112);
    row.showShortcuts = true;
    EXPECT_EQ(GalleryMetrics(row, 1, QSizeF(1000, 800), StripMode::bounded).size.width(), 2 * 12 + 250);
    row.showShortcuts = false;
    row.showCounter = true;  // the counter is the only header of the row layouts
    const GalleryMetrics counted(row, 1, QSizeF(1000, 800), StripMode::bounded);
    EXPECT_TRUE(counted.header);
    // The side inset is read from the metrics instead of being written as 12, so the check rests
    // on the minimum of 250 alone.
    EXPECT_EQ(counted.size.width(), 2 * counted.sideInset + 250);

    GalleryStyle grid = workedGrid();
    grid.showCounter = false;
    grid.showShortcuts = false;
    grid.gridNames = GalleryStyle::Names::none;
    const GalleryMetrics settingsOnly(grid, 1, QSizeF(1000, 800), StripMode::bounded);
    EXPECT_TRUE(settingsOnly.header);  // the settings button alone makes the grid's header
    EXPECT_EQ(settingsOnly.size.width(), 2 * 12 + 320);
    grid.setShowSettings(false);
    // Without names the grid cell shrinks to the icon and its inset, 48 + 2 * 6 = 60, and with the
    // header gone no minimum applies.
    EXPECT_EQ(GalleryMetrics(grid, 1, QSizeF(1000, 800), StripMode::bounded).size.width(), 2 * 12 + 60);
}

TEST(GalleryMetrics, RowWithCaptionsAndSettingsCell) {
    GalleryStyle s = workedRow();
    s.names = GalleryStyle::Names::selected;
    s.setShowSettings(true);
    s.setSavedCaptionGap(std::nullopt);  // 2 in the row
    const GalleryMetrics m(s, 4, QSizeF(1200, 800), StripMode::circular);
    // The caption height comes from RowAlignment, because it depends on the font and cannot be
    // written as a fixed number.
    const RowAlignment a(s, 0, 0);
    EXPECT_GT(a.captionHeight, 10);
    EXPECT_EQ(m.cell.height(), 88 + a.captionHeight + 2);
    EXPECT_TRUE(m.trailingButton);
    // Four cells with three gaps, then the settings cell, which is as wide as an app cell and adds
    // its own gap and one more point.
    EXPECT_EQ(m.size.width(), 2 * m.sideInset + 4 * (m.cell.width() + 8) - 8 + m.cell.width() + 8 + 1);
    const auto layout = GalleryContentLayout::make(s, m, {4, {}, true, {}, false});
    ASSERT_TRUE(layout.settings);
    EXPECT_EQ(layout.settings->frame.width(), m.cell.width());
    EXPECT_TRUE(layout.settings->caption);
    EXPECT_DOUBLE_EQ(layout.settings->symbolSize, 76 * 0.58);
}

TEST(GalleryMetrics, NonFiniteRoomGivesOneColumn) {
    GalleryStyle s = workedRow();
    // NaN fails every comparison and infinity cannot be turned into a count, so neither may reach
    // the column and row numbers. The panel falls back to one cell although there are five items.
    const GalleryMetrics m(s, 5, QSizeF(qQNaN(), qInf()), StripMode::bounded);
    EXPECT_EQ(m.columns, 1);
    EXPECT_EQ(m.rows, 1);
}

}  // namespace
}  // namespace ovinta
