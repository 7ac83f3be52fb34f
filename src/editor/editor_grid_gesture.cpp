/*
 * Follows a single press through press(), move() and release() or cancel(), and touches the editor
 * only on release. Until then the drag lives here, and layout() combines it with the committed
 * board into a preview.
 */
#include "editor/editor_grid_gesture.h"

#include "editor/gallery_editor.h"

namespace ovinta {

void EditorGridGesture::press(const Block& id, Edit edit, QPointF at) {
    pressed_ = Press{id, edit, at};
    drag_.reset();
}

bool EditorGridGesture::move(const GalleryGridMetrics& metrics, QPointF at) {
    if (!pressed_) return false;
    const QPointF travel = at - pressed_->at;
    // The threshold counts only until a drag exists; returning to the start afterwards keeps the
    // drag, with zero travel.
    if (!drag_ && !EditorGridLayout::startsDrag(travel)) return false;
    Drag next = EditorGridLayout::convert(metrics, editor_.layout(), pressed_->id, pressed_->edit,
                                          QSizeF(travel.x(), travel.y()));
    // The comparison includes the raw translation, so pointer movement within the same cell also
    // counts as a change.
    if (drag_ == next) return false;
    drag_ = next;
    return true;
}

void EditorGridGesture::release(const GalleryGridMetrics& metrics, QPointF at) {
    if (!pressed_) return;
    // Takes in the final pointer position, which may itself start the drag.
    move(metrics, at);
    const Block id = pressed_->id;
    const std::optional<Drag> done = drag_;
    pressed_.reset();
    drag_.reset();
    editor_.setSelection(id);
    if (done) editor_.commit(EditorGridLayout::applying(editor_.layout(), *done, editor_.focus()));
}

void EditorGridGesture::cancel() {
    pressed_.reset();
    drag_.reset();
}

EditorGridLayout EditorGridGesture::layout(const GalleryGridMetrics& metrics) const {
    return EditorGridLayout(metrics, editor_.layout(), editor_.selection(), editor_.focus(), drag_);
}

}  // namespace ovinta
