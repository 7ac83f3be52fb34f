#pragma once
// The board grid: four equal columns of `width` with `gap` between columns and rows, one height
// per row (`tracks`), one of which (`windowRow`) holds the window strip. It answers the rectangle
// of a tile and how many whole rows a vertical drag moves a tile. Unscaled points, origin at the
// grid's top left, y downward. A plain value.
#include "model/gallery_arrangement.h"

#include <QRectF>

#include <optional>
#include <vector>

namespace ovinta {

struct GalleryGridMetrics {
    static constexpr int columns = 4;

    double width = 0;
    double gap = 0;
    std::vector<double> tracks;
    int windowRow = 0;
    double rowHeight = 0;
    double scale = 1;

    // The tile's rectangle with the window strip drawn at `windowRow` (none: the metrics' own
    // row); the strip's tall track moves along with it. Rows beyond the tracks are 0 high.
    QRectF rect(const GalleryArrangement::Tile& tile, std::optional<int> windowRow = std::nullopt) const;
    // Whole rows by which a drag of `translation` moves the tile (move) or its bottom edge (the
    // other edits), with the window strip currently at `windowRow`. The target stays on the tracks.
    int rowDelta(const GalleryArrangement::Tile& tile, GalleryArrangement::Edit edit, double translation,
                 int windowRow) const;

    // The sum of the tracks and the gaps between them.
    double height() const;

    friend bool operator==(const GalleryGridMetrics&, const GalleryGridMetrics&) = default;
};

}  // namespace ovinta
