#pragma once
// One press on the editing grid, from button down to button up: it becomes a drag once the
// pointer has travelled the threshold, previews while it runs, and on release selects the tile
// and commits the result (the tile stays selected when the editor refuses it). A press that
// never travels far enough only selects. Points are grid coordinates.
#include "editor/editor_grid_layout.h"

#include <optional>

namespace ovinta {

class GalleryEditor;

class EditorGridGesture {
public:
    using Block = GalleryArrangement::Block;
    using Edit = GalleryArrangement::Edit;
    using Drag = EditorGridLayout::Drag;

    explicit EditorGridGesture(GalleryEditor& editor) : editor_(editor) {}

    void press(const Block& id, Edit edit, QPointF at);
    // True when the drag (and so the preview) changed.
    bool move(const GalleryGridMetrics& metrics, QPointF at);
    void release(const GalleryGridMetrics& metrics, QPointF at);
    // The drag ends without a commit.
    void cancel();

    bool isPressed() const { return pressed_.has_value(); }
    const std::optional<Drag>& drag() const { return drag_; }
    EditorGridLayout layout(const GalleryGridMetrics& metrics) const;

private:
    struct Press {
        Block id;
        Edit edit = Edit::move;
        QPointF at;
    };

    GalleryEditor& editor_;
    std::optional<Press> pressed_;
    std::optional<Drag> drag_;
};

}  // namespace ovinta
