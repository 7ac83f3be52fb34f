/*
 * Decides whether the card inspector shows, at what scale and on which side, from the layout, the
 * open tile and the board size.
 */
#include "editor/card_inspector_placement.h"

#include <algorithm>

namespace ovinta {

double CardInspectorPlacement::scaleFor(QSizeF board) {
    // The tighter side decides: a 223 by 520 board gives 0.5 by width and 1 by height, so 0.5.
    return std::min({1.0, (board.width() - 32) / fitWidth, (board.height() - 30) / fitHeight});
}

std::optional<CardInspectorPlacement> CardInspectorPlacement::of(const GalleryArrangement& layout,
                                                                  const std::optional<Block>& configuring,
                                                                  QSizeF board) {
    if (!configuring) return std::nullopt;
    const auto module = configuring->moduleKind();
    const auto* tile = layout.tile(*configuring);
    if (!module || !tile) return std::nullopt;
    // A tile at x 1 with width 2 gives 4, below 5, so the panel goes to the trailing edge.
    return CardInspectorPlacement{*module, scaleFor(board), onLeft(*tile)};
}

}  // namespace ovinta
