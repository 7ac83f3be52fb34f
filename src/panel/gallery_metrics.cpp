/*
 * Works out the panel's size and its number of columns and rows in one pass of the constructor.
 * Header and footer heights come first, then the cell and insets for a row or a grid, then how
 * many cells fit, and finally the total size. The steps depend on each other in that order.
 */
#include "panel/gallery_metrics.h"

#include "panel/row_alignment.h"
#include "runtime/checked_cast.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
// How many extents of `step` fit in `room`; a step or room that yields no finite number gives 1.
int fitting(double room, double step) {
    // Written as a negation so that NaN is caught along with zero and negative steps.
    if (!(step > 0)) return 1;
    const double n = std::trunc(room / step);
    if (!std::isfinite(n)) return 1;
    return std::clamp(checkedCast<int>(n), -1000000, 1000000);
}
}  // namespace

bool GalleryMetrics::showsHeader(const GalleryStyle& style) {
    const bool row = usesRow(style.layout);
    // A row keeps its settings button in the trailing cell, so only the counter calls for a header
    // there.
    return style.showCounter || (!row && style.showSettings());
}

double GalleryMetrics::trailingWidth(const GalleryStyle& style) const {
    // Reads trailingButton and cell, so the constructor may call it only after both are set.
    return trailingButton ? cell.width() + style.gap() + 1 : 0;
}

GalleryMetrics::GalleryMetrics(const GalleryStyle& style, int count, QSizeF available, StripMode mode)
    : navigation(mode) {
    count = std::max(count, 0);
    const bool row = usesRow(style.layout);
    header = showsHeader(style);
    const double h = header ? headerHeight : 0;
    const double f = style.showShortcuts ? footerHeight : 0;
    const double padding = 2 * style.iconInset();
    const bool names = style.displayedNames() != GalleryStyle::Names::none;
    const double gap = style.gap();

    if (row) {
        const RowAlignment a(style, h, f);
        cell = QSizeF(a.cellWidth, style.iconSize() + padding + (names ? a.captionHeight + style.captionGap() : 0));
        captionSize = QSizeF(a.captionWidth, a.captionHeight);
        sideInset = a.sideInset;
        topInset = a.topInset;
        bottomInset = a.bottomInset;
        trailingButton = style.showSettings();
    } else {
        double width = style.iconSize() + padding;
        // The 126 points are the caption's width: AppTileLook subtracts the same insets, icon and
        // spacing again.
        if (names) width += std::max(style.captionGap(), 4.0) + 126;
        const double height =
            names ? std::max(style.iconSize(), std::ceil(style.textSize() * 1.3) + (style.details ? 18 : 0) + 6) + padding
                  : style.iconSize() + padding;
        cell = QSizeF(width, height);
        captionSize = QSizeF(0, 0);
        sideInset = style.inset();
        topInset = style.verticalInset();
        bottomInset = style.verticalInset();
        trailingButton = false;
    }

    const double trailing = trailingWidth(style);
    // The last cell needs no gap after it, so one gap is added to the room: 960 points with cells
    // of 90 and gap 10 give 970 / 100, or 9.
    const int fit = fitting(available.width() - 2 * sideInset - trailing + gap, cell.width() + gap);
    if (row) {
        columns = std::max(1, std::min(count, fit));
        // A strip that cannot show everything gets an odd number of columns, which leaves a middle
        // slot: 10 items with room for 6 show 5.
        if (mode != StripMode::standard && columns < count && columns % 2 == 0) columns -= 1;
        rows = 1;
    } else {
        columns = std::min(3, std::max(1, std::min(count, fit)));
        const int rowsFit = fitting(available.height() - topInset - bottomInset - h - f + gap, cell.height() + gap);
        // Rounds up, so 7 items in 3 columns need 3 rows.
        const int needed = (count + columns - 1) / columns;
        rows = std::max(1, std::min(rowsFit, needed));
    }

    const double content = columns * (cell.width() + gap) - gap + trailing;
    double minimum = 0;
    // The minimum width applies only when a header or footer has text to hold.
    if (h + f > 0) minimum = (!row && style.showSettings()) ? 320 : 250;
    size.setWidth(2 * sideInset + std::max({content, minimum, 0.0}));
    gridHeight = rows * (cell.height() + gap) - gap;
    size.setHeight(h + f + topInset + bottomInset + gridHeight);
}

}  // namespace ovinta
