#pragma once
// The editor's toolbar row, painted because it sits in scaled content: the title ("Rediger
// Galleri" or "Rediger Fokus"), the dimming control, undo and redo, the "Legg til modul" menu,
// "Avbryt" and "Lagre". It draws EditorToolbarState again after every change of the edit and
// calls the editor's operations; `finish` ends the edit.
#include "editor/editor_toolbar_state.h"
#include "model/color_scheme.h"

#include <QGraphicsObject>
#include <QPointer>

#include <functional>

namespace ovinta {

class EditorButtonItem;
class EditorDimmingControl;
class GalleryEditor;

class GalleryEditToolbar final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double controlHeight = 28;

    GalleryEditToolbar(GalleryEditor& editor, std::function<void(bool save)> finish, QSizeF size, double padding,
                       ColorScheme scheme, QGraphicsItem* parent = nullptr);

    const EditorToolbarState& state() const { return state_; }
    EditorButtonItem* undoButton() const { return undo_; }
    EditorButtonItem* redoButton() const { return redo_; }
    EditorButtonItem* addButton() const { return add_; }
    EditorButtonItem* cancelButton() const { return cancel_; }
    EditorButtonItem* saveButton() const { return save_; }
    EditorDimmingControl* dimmingControl() const { return dimming_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void refresh();

    QPointer<GalleryEditor> editor_;
    std::function<void(bool)> finish_;
    QSizeF size_;
    double padding_;
    ColorScheme scheme_;
    EditorToolbarState state_;
    std::vector<double> dividers_;
    EditorButtonItem* undo_ = nullptr;
    EditorButtonItem* redo_ = nullptr;
    EditorButtonItem* add_ = nullptr;
    EditorButtonItem* cancel_ = nullptr;
    EditorButtonItem* save_ = nullptr;
    EditorDimmingControl* dimming_ = nullptr;
};

}  // namespace ovinta
