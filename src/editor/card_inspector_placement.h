#pragma once
// Where the card inspector floats over a board: shown only while the editor's open tile is a
// module tile of its layout, beside the tile (at the trailing edge for a tile on the left half),
// scaled down to fit a small board.
#include "model/gallery_arrangement.h"

#include <QSizeF>

#include <optional>

namespace ovinta {

struct CardInspectorPlacement {
    using Block = GalleryArrangement::Block;

    GalleryModule module = GalleryModule::files;
    double scale = 1;
    // The panel stands at the board's trailing (right) edge; else at the leading one.
    bool trailing = false;

    // None while no inspector shows.
    static std::optional<CardInspectorPlacement> of(const GalleryArrangement& layout,
                                                     const std::optional<Block>& configuring, QSizeF board);
    static double scaleFor(QSizeF board);
    static bool onLeft(const GalleryArrangement::Tile& tile) { return 2 * tile.x + tile.width < 5; }

    // The panel's size before scaling sets the scale's limits, and its distance from the edge.
    static constexpr double fitWidth = 382;
    static constexpr double fitHeight = 490;
    static constexpr double marginX = 16;

    friend bool operator==(const CardInspectorPlacement&, const CardInspectorPlacement&) = default;
};

}  // namespace ovinta
