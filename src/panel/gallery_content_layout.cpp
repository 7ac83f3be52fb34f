/*
 * Places the panel's parts from top to bottom with a running y: header, block of cells, footer.
 * Tiles are first laid out from a zero origin, either as strip slots or as one page of a grid, and
 * moved into place once the block's width is known. The sizes come from GalleryMetrics, so the
 * arithmetic here has to agree with what its constructor reserved.
 */
#include "panel/gallery_content_layout.h"

#include "panel/row_alignment.h"
#include "model/strip_layout.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

bool GalleryContentLayout::usesStrip(const GalleryStyle& style, const GalleryMetrics& metrics, int count) {
    // The last test also guarantees at least two items when metrics has a column, which the index
    // clamp in make() relies on.
    return usesRow(style.layout) && metrics.navigation != StripMode::standard && count > metrics.columns;
}

QString GalleryContentLayout::footerText(bool autoSelect, const QString& confirmation) {
    if (autoSelect) return L(QStringLiteral("Slipp ⌘ for å velge     Esc  Avbryt"));
    return confirmation + L(QStringLiteral("  Velg     Esc  Avbryt"));
}

QString GalleryContentLayout::counterText(int index, int count) {
    // The index counts from zero and the text from one: index 2 of 9 reads as 3 of 9.
    return L(QStringLiteral("%lld av %lld"), {index + 1, count});
}

GalleryContentLayout GalleryContentLayout::make(const GalleryStyle& style, const GalleryMetrics& m, const Input& in) {
    GalleryContentLayout out;
    const int count = std::max(in.count, 0);
    const double gap = style.gap();
    const double stackWidth = m.size.width() - 2 * m.sideInset;
    const double h = m.header ? GalleryMetrics::headerHeight : 0;
    double y = m.topInset;

    if (m.header) {
        Header header;
        header.frame = QRectF(m.sideInset, y, stackWidth, h);
        // Keeps the text clear of the rounded panel corners: radius 40 with side inset 10 gives
        // 10, while radius 24 with inset 14 falls back to 8.
        const double padding = std::max(style.panelRadius() * 0.5 - m.sideInset, 8.0);
        header.text = header.frame.adjusted(padding, 0, -padding, 0);
        header.title = displayTitle(style.layout);
        if (style.showCounter) header.counter = counterText(in.selection.index, count);
        // The settings button appears once: in the header only when no trailing cell holds it.
        header.settingsButton = style.showSettings() && !m.trailingButton;
        header.settingsTextSize = RowAlignment::settingsTextSize(style);
        out.header = header;
        y += h;
    }

    out.strip = usesStrip(style, m, count);
    const double cw = m.cell.width();
    const double ch = m.cell.height();
    double tilesWidth = 0;
    double tilesHeight = 0;
    if (out.strip) {
        StripLayout strip{count, m.columns, m.navigation, !in.centerOnOpen};
        const int leading = strip.leading(std::clamp(in.selection.index, 0, count - 1), std::nullopt, true);
        const auto shown = strip.indices(leading);
        out.stripWidth = (gap + cw) * m.columns - gap;
        tilesWidth = out.stripWidth;
        tilesHeight = ch;
        // The slot k decides the position and shown[k] the item, so the two need not match.
        for (std::size_t k = 0; k < shown.size(); ++k)
            out.tiles.push_back({shown[k], QRectF(double(k) * (cw + gap), 0, cw, ch)});
        out.pageStart = shown.empty() ? 0 : shown.front();
        out.pageEnd = out.pageStart + int(shown.size());
    } else {
        const int page = std::max(m.columns * m.rows, 1);
        const int selected = std::max(in.selection.index, 0);
        // With 3 columns, 2 rows and 14 items, selection 13 gives page size 6, start 12 and end
        // 14. A selection past the end gives an empty page.
        out.pageStart = std::min((selected / page) * page, count);
        out.pageEnd = std::min(count, out.pageStart + page);
        const int shown = out.pageEnd - out.pageStart;
        const int usedRows = (shown + m.columns - 1) / m.columns;
        // Counts every column even when the page is not full, so a short row stays aligned to the
        // left.
        tilesWidth = m.columns * (cw + gap) - gap;
        tilesHeight = usedRows > 0 ? usedRows * (ch + gap) - gap : 0;
        for (int k = 0; k < shown; ++k)
            out.tiles.push_back({out.pageStart + k, QRectF((k % m.columns) * (cw + gap), (k / m.columns) * (ch + gap), cw, ch)});
    }

    const double trailing = m.trailingWidth(style);
    const double blockWidth = tilesWidth + trailing;
    const double blockLeft = m.sideInset + (stackWidth - blockWidth) / 2;
    out.cells = QRectF(blockLeft, y, blockWidth, m.gridHeight);
    // The tiles sit centred in the block's height (a short last page stays in the middle).
    const double tilesTop = y + (m.gridHeight - tilesHeight) / 2;
    // Has to follow both branches and the trailing width, since the block's left edge depends on
    // them.
    for (auto& t : out.tiles) t.frame.translate(blockLeft, tilesTop);

    if (m.trailingButton) {
        SettingsCell cell;
        const double padded = style.iconSize() + 2 * style.iconInset();
        const double cellsTop = y + (m.gridHeight - ch) / 2;
        const double dividerHeight = style.iconSize() * 0.65;
        // Half a gap, the 1 point divider, another half gap and the cell add up to
        // GalleryMetrics::trailingWidth(). With gap 10 and cell width 90 that is 5 + 1 + 5 + 90 =
        // 101.
        const double dividerX = blockLeft + tilesWidth + gap / 2;
        // Centred on the icon's padded square, not on the whole cell, so a caption below does not
        // pull it down.
        cell.divider = QRectF(dividerX, cellsTop + (padded - dividerHeight) / 2, 1, dividerHeight);
        cell.frame = QRectF(dividerX + 1 + gap / 2, cellsTop, cw, ch);
        cell.symbol = QRectF(cell.frame.x() + (cw - padded) / 2, cellsTop, padded, padded);
        cell.symbolSize = style.iconSize() * 0.58;
        cell.textSize = RowAlignment::settingsTextSize(style);
        if (style.displayedNames() != GalleryStyle::Names::none)
            cell.caption = QRectF(cell.frame.x() + (cw - m.captionSize.width()) / 2, cellsTop + padded + style.captionGap(),
                                  m.captionSize.width(), m.captionSize.height());
        out.settings = cell;
    }
    y += m.gridHeight;

    if (style.showShortcuts)
        out.footer = Footer{QRectF(m.sideInset, y, stackWidth, GalleryMetrics::footerHeight),
                            footerText(in.autoSelect, in.confirmation)};
    return out;
}

}  // namespace ovinta
