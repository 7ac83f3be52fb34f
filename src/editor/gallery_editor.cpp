#include "editor/gallery_editor.h"

namespace ovinta {

GalleryEditor::GalleryEditor(const GalleryConfiguration& config, Source source, bool focus,
                             FocusContentSize contentSize)
    : source_(source), focus_(focus), current_{GalleryArrangement(config, focus), std::move(contentSize)} {}

void GalleryEditor::commit(const GalleryArrangement& layout) {
    if (!layout.valid() || layout == current_.layout) return;
    if (focus_) {
        const auto* windows = layout.tile(GalleryArrangement::Block::windows());
        if (!windows || windows->y != GalleryArrangement::focusWindowRow) return;
    }
    current_.layout = layout;
}

// Tile selection arrives with the editing grid; until then there is no selected tile to move.
void GalleryEditor::nudge(int, int) {}

}  // namespace ovinta
