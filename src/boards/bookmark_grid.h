#pragma once
// The geometry of a bookmark card's icon layouts ("Ikoner", "Enkeltikon"), from the card's
// options, the space the tile offers, the number of items and the tile's sizing overrides; and
// of its list layout ("Liste"). Every item is in the scrolling grid; the rows enter only the
// spacing and the cell height.
#include "model/gallery_card.h"
#include "model/widget_sizing.h"

#include <QSizeF>

namespace ovinta {

struct BookmarkGrid {
    double gap = 0;   // between columns and between rows
    int columns = 1;
    double width = 0;   // of the whole grid
    double height = 0;  // of one cell
    double room = 0;    // the glyph's square in a cell
    double icon = 0;    // the icon's side
    double font = 0;    // the name's point size

    BookmarkGrid() = default;
    BookmarkGrid(const GalleryCard& card, QSizeF available, int count, const WidgetSizing& sizing);

    double cellWidth() const { return columns > 0 ? (width + gap) / columns - gap : width; }
    // The cell's frame in the grid (row-major).
    double pitchX() const { return cellWidth() + gap; }
    double pitchY() const { return height + gap; }
    int rows(int count) const { return columns > 0 ? (count + columns - 1) / columns : 0; }
    // The name's line: 2 points below the glyph, padded by 3 on each side.
    static constexpr double nameSpacing = 2;
    static constexpr double namePadding = 3;
    static constexpr double nameMinimumScale = 0.85;

    friend bool operator==(const BookmarkGrid&, const BookmarkGrid&) = default;
};

// The card's list layout: one row per item, at a height the rows fill the card with.
struct BookmarkList {
    double rowHeight = 0;
    double spacing = 0;   // between rows
    double icon = 0;      // the icon's side
    double padding = 0;   // on either side of a row
    static constexpr double itemSpacing = 9;

    BookmarkList() = default;
    BookmarkList(bool compact, double available, const WidgetSizing& sizing);

    friend bool operator==(const BookmarkList&, const BookmarkList&) = default;
};

}  // namespace ovinta
