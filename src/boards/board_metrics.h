#pragma once
// Everything the panel needs to size one "Galleri" board: the arrangement shown, the on-screen
// and unscaled sizes, the board grid, the scales, and the heights shared with the board's parts
// (the window tile's picture, its caption, the app shortcut row). Pure values of their arguments.
#include "boards/gallery_grid_metrics.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_configuration.h"
#include "model/gallery_style.h"

#include <QSizeF>

namespace ovinta {

struct BoardMetrics {
    GalleryArrangement arrangement;
    QSizeF size;         // on screen, scaled
    QSizeF contentSize;  // unscaled; the board is laid out at this size, then scaled by `scale`
    GalleryGridMetrics grid;
    double gridScale = 1;  // below 1 only while the layout editor is open
    double scale = 1;      // at most 1
    double windowHeight = 0;  // the picture area of a window tile in the strip
    double captions = 0;      // under a window tile for its caption; 0 without captions
    double shortcutHeight = 0;  // a full-width app shortcut row

    BoardMetrics() = default;
    // `available`: the area granted to the panel; `images`: window tiles show thumbnails;
    // `windowsOnly`: the window strip alone; `editing`: the layout editor is open.
    BoardMetrics(QSizeF available, const GalleryStyle& style, const GalleryConfiguration& config, bool images,
                 bool windowsOnly, bool editing);

    // Window tiles side by side in a strip of that width: 1 ... 5.
    static int capacity(double width, const GalleryStyle& style);
    // The narrowest window tile: the strip's cell and the all-windows grid's column.
    static double minimumCell(const GalleryStyle& style);

    friend bool operator==(const BoardMetrics&, const BoardMetrics&) = default;
};

}  // namespace ovinta
