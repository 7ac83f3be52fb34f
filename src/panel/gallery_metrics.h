#pragma once
// The geometry of the compact row and grid panel: columns, rows, cell, insets and the panel's
// size, from the style, the number of tiles, the space available and the strip mode. Also the
// middle row of "Fokus". Points, origin top left, y down.
#include "model/gallery_style.h"
#include "model/strip_mode.h"

#include <QSizeF>

namespace ovinta {

struct GalleryMetrics {
    static constexpr double headerHeight = 32;
    static constexpr double footerHeight = 28;

    StripMode navigation = StripMode::standard;
    int columns = 1;
    int rows = 1;
    QSizeF cell;
    QSizeF size;
    bool header = false;
    bool trailingButton = false;
    double gridHeight = 0;
    QSizeF captionSize;
    double sideInset = 0;
    double topInset = 0;
    double bottomInset = 0;

    GalleryMetrics() = default;
    GalleryMetrics(const GalleryStyle& style, int count, QSizeF available, StripMode navigation);

    // Whether the header line shows (the counter, or in the grid the settings button).
    static bool showsHeader(const GalleryStyle& style);
    // The width the trailing settings cell takes (0 when there is none).
    double trailingWidth(const GalleryStyle& style) const;

    friend bool operator==(const GalleryMetrics&, const GalleryMetrics&) = default;
};

}  // namespace ovinta
