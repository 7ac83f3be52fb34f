#pragma once
// A configuration that shows exactly these tiles on the Galleri board, with their modules on.
#include "model/gallery_configuration.h"

#include <vector>

namespace ovinta::test {

inline GalleryConfiguration arranged(GalleryConfiguration c, std::vector<GalleryArrangement::Tile> tiles) {
    GalleryArrangement a;
    a.tiles = std::move(tiles);
    c.modules.clear();
    for (const auto& t : a.tiles)
        if (auto m = t.module()) c.modules.insert(*m);
    c.arrangement = a;
    return c;
}

}  // namespace ovinta::test
