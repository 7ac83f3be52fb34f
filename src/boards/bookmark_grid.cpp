/*
 * Sizes a bookmark card's icon cells and list rows from the space offered. The grid works in a
 * fixed order: columns and rows, then the gap, then the cell, then the name's font, and last the
 * icon inside what the name leaves. Each step reads the results before it.
 */
#include "boards/bookmark_grid.h"

#include "panel/widget_glyph_geometry.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
// A quotient turned into a whole number is truncated toward zero; counts stay far inside int.
int whole(double v) {
    // Clamping lets a NaN through and converting one to int is undefined, so it becomes 0 here, as
    // do infinities.
    if (!std::isfinite(v)) return 0;
    return int(std::trunc(std::clamp(v, -1e6, 1e6)));
}
}  // namespace

BookmarkGrid::BookmarkGrid(const GalleryCard& card, QSizeF available, int count, const WidgetSizing& sizing) {
    const double W = available.width();
    const double H = available.height();
    const bool names = card.showNames;
    const double I = sizing.icon().value_or(card.iconSize());
    const double G = sizing.gap().value_or(0);
    int C = 1;
    int R = 1;
    if (card.layout == GalleryCard::Layout::single) {
        C = 1;
        R = 1;
    } else if (card.automatic) {
        // A 48-point icon in 300 points without a gap gives 300 / 66, so 4 columns, or 3 for three
        // items. The lower bounds of 1 keep an empty card from dividing by zero below.
        C = std::min(std::max(whole((W + G) / (std::max(I + 18, 64.0) + G)), 1), std::max(count, 1));
        const int needed = (count + C - 1) / C;
        R = std::max(std::min(needed, whole((H + G) / (I + (names ? 22 : 6) + G))), 1);
    } else {
        C = int(card.columns());
        R = int(card.rows());
    }
    const double m = names ? 48 : 24;
    // Of the C columns, f fit at the minimum width: five named columns in 100 points give 2. Cells
    // are then sized for two, and the whole grid becomes wider than the tile.
    const int f = std::min(std::max(whole(W / m), 1), C);
    const double horizontal = C > 1 ? (W - m * f) / std::max(f - 1, 1) : G;
    const double vertical = R == 1 ? G : (H - 36.0 * R) / (R - 1);
    // Too many rows make the vertical share negative; the gap then closes to 0 instead of
    // overlapping cells.
    const double S = std::max(0.0, std::min({vertical, horizontal, G}));
    double w = std::max((W + S) / f - S, m);
    if (sizing.gap()) w = std::min(w, std::max(names ? 88.0 : 24.0, I + WidgetGlyphGeometry::surround(sizing) + 6));
    const double k = names ? 36 : 24;
    const int v = std::min(std::max(whole(H / k), 1), R);
    const double cell = std::max((H + S) / v - S, k);
    const double fontSize = std::clamp(w * 0.18, 10.0, 13.0);
    const double r = std::min(names ? cell - (std::ceil(fontSize * 1.3) + 6) : cell - 6, w - 8);
    // Padding takes at most a quarter of the room on each side, which leaves the icon at least
    // half.
    const double q = std::min(r * 0.25, sizing.padding().value_or(5));
    gap = S;
    columns = C;
    width = (S + w) * C - S;
    height = cell;
    room = r;
    icon = std::max(std::min((r - 2 * q) / 0.81, std::min(I, r)), 1.0);
    font = fontSize;
}

BookmarkList::BookmarkList(bool compact, double available, const WidgetSizing& sizing) {
    const double base = compact ? 31 : 40;
    rowHeight = sizing.rowHeight(base, 0.8 * base, available);
    spacing = sizing.gap().value_or(0);
    const double wanted = sizing.icon().value_or(0.8 * base);
    icon = std::max(1.0, std::min(wanted, std::max(rowHeight - WidgetGlyphGeometry::surround(sizing), 12.0)));
    padding = sizing.padding().value_or(5);
}

}  // namespace ovinta
