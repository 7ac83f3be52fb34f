#pragma once
// The geometry of one "Fokus" presentation: the content size, the centre row's scale and area,
// and the module band's grid around it (five tracks, the middle one the row's). Points, origin
// top left, y down. A plain value of its arguments.
#include "boards/gallery_grid_metrics.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_style.h"
#include "model/strip_mode.h"

#include <QRectF>
#include <QSizeF>

namespace ovinta {

struct FocusMetrics {
    static constexpr double trackHeight = 160;
    static constexpr int windowRow = 2;

    GalleryArrangement layout;
    GalleryGridMetrics grid;
    QSizeF size;
    double rowScale = 1;
    QSizeF rowArea;
    double clearance = 0;
    double chromeScale = 1;
    bool editing = false;

    FocusMetrics() = default;
    // `size`: the area granted to the panel; `count`: items of the centre row; `compact`: the
    // stored navigation mode of the compact row, which sets the row's width.
    FocusMetrics(QSizeF size, const GalleryStyle& style, const GalleryArrangement& layout, int count, bool editing,
                 StripMode compact = StripMode::circular);

    // The tile's rectangle in the content; the middle track lands centred in `size`.
    QRectF frame(const GalleryArrangement::Tile& tile) const;
    // Rows above or below the middle row that the layout uses: 0 ... 2.
    static qint64 depth(const GalleryArrangement& layout);
    // Degenerate areas give non-finite or empty geometry: no board can be built from it.
    bool usable() const;

    friend bool operator==(const FocusMetrics&, const FocusMetrics&) = default;
};

}  // namespace ovinta
