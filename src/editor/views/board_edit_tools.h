#pragma once
// The layout editor's views over a board while its edit is open: the toolbar, the editing grid
// and the tile inspector, placed as the board asks. On the Galleri board they stand in a column
// (toolbar row, the framed grid at its scale, inspector row); on the Fokus board the two bars are
// glass plates at the top and bottom, scaled by the chrome scale, and the grid lies over the
// module band above them.
#include "boards/board_edit_seat.h"
#include "boards/board_host.h"
#include "editor/views/gallery_editor_grid.h"

#include <QGraphicsObject>

namespace ovinta {

class GalleryEditInspector;
class GalleryEditToolbar;
class GalleryEditor;

class BoardEditTools final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double galleriRow = 42;
    static constexpr double galleriPadding = 7;
    static constexpr double fokusMargin = 18;
    static constexpr double fokusBar = 48;
    static constexpr double fokusRadius = 20;
    static constexpr double fokusToolbarPadding = 15;
    static constexpr double fokusInspectorPadding = 12;

    struct Services {
        // Makes a card a target for dropped files; empty: none.
        GalleryEditorGrid::Hooks::DropHook cardFileDrop;
    };

    // The boards' hook: the tools over an edit of the gallery editor (none for another editor).
    using Maker = std::function<QGraphicsObject*(BoardEditor& editor, const BoardEditSeat& seat, QGraphicsItem* parent)>;
    static Maker maker(bool focus, Services services = {});

    BoardEditTools(GalleryEditor& editor, const BoardEditSeat& seat, bool focus, const Services& services,
                   QGraphicsItem* parent = nullptr);

    GalleryEditToolbar* toolbar() const { return toolbar_; }
    GalleryEditorGrid* grid() const { return grid_; }
    GalleryEditInspector* inspector() const { return inspector_; }
    // The two glass plates of the Fokus bars; null on Galleri.
    QGraphicsObject* toolbarBar() const { return toolbarBar_; }
    QGraphicsObject* inspectorBar() const { return inspectorBar_; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    GalleryEditToolbar* toolbar_ = nullptr;
    GalleryEditorGrid* grid_ = nullptr;
    GalleryEditInspector* inspector_ = nullptr;
    QGraphicsObject* toolbarBar_ = nullptr;
    QGraphicsObject* inspectorBar_ = nullptr;
};

}  // namespace ovinta
