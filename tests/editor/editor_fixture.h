#pragma once
// Editors over small hand-made layouts of either board, with their dimming on memory defaults.
#include "boards/gallery_grid_metrics.h"
#include "editor/gallery_editor.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ovinta::test {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

inline Block module(GalleryModule m) { return Block::module(m); }

// Columns 102 apart (width 400, gap 8); rows 108 apart, the window track 160 high.
inline GalleryGridMetrics gridMetrics(int windowRow, double scale = 1) {
    GalleryGridMetrics m;
    m.width = 400;
    m.gap = 8;
    m.tracks = {100, 100, 100, 100, 100};
    m.tracks[std::size_t(windowRow)] = 160;
    m.windowRow = windowRow;
    m.rowHeight = 100;
    m.scale = scale;
    return m;
}

inline GalleryArrangement layoutOf(std::vector<Tile> tiles) {
    GalleryArrangement a;
    a.tiles = std::move(tiles);
    return a;
}

class EditorTest : public ::testing::Test {
protected:
    // The Galleri board shows exactly these tiles (their modules switched on).
    GalleryEditor& galleri(std::vector<Tile> tiles, FocusContentSize content = {}) {
        config.arrangement = layoutOf(std::move(tiles));
        config.modules = config.arrangement->modules();
        return open(false, std::move(content));
    }
    // The Fokus layout is exactly these tiles (the window tile on row 2).
    GalleryEditor& fokus(std::vector<Tile> tiles, FocusContentSize content = {}) {
        config.focusArrangement = layoutOf(std::move(tiles));
        return open(true, std::move(content));
    }
    GalleryEditor& open(bool focus, FocusContentSize content = {}) {
        editor = std::make_unique<GalleryEditor>(config, GalleryEditor::Source::gallery, focus, std::move(content),
                                                 defaults);
        return *editor;
    }

    // The tile that is not in `before`: the one an operation added.
    static const Tile* added(const GalleryArrangement& before, const GalleryArrangement& after) {
        for (const Tile& t : after.tiles)
            if (!before.tile(t.id)) return &t;
        return nullptr;
    }

    // The layout with its tile at `index` moved to (x, y).
    static GalleryArrangement moved(GalleryArrangement layout, size_t index, qint64 x, qint64 y) {
        layout.tiles[index].x = x;
        layout.tiles[index].y = y;
        return layout;
    }

    // The Galleri window strip over a files tile and a music tile.
    static std::vector<Tile> small() {
        return {Tile(Block::windows(), 0, 0, 4, 1), Tile(module(GalleryModule::files), 0, 1, 2, 1),
                Tile(module(GalleryModule::music), 2, 1, 2, 1)};
    }

    MemoryDefaults defaults;
    GalleryConfiguration config;
    std::unique_ptr<GalleryEditor> editor;
};

}  // namespace ovinta::test
