#pragma once
// The card inspector over a board while the editor has a tile's card open: a clear layer over the
// whole board that takes every click beside the panel (and closes it), and the panel itself, a
// shadowed, bordered plate of the regular material holding the inspector's form in a proxy
// widget, beside the tile and scaled down to fit a small board. Follows the editor: shown,
// moved, refreshed or hidden after each change of its layout or open tile. While a card is open
// the board beneath is hidden from accessibility.
#include "editor/card_inspector_placement.h"
#include "editor/gallery_card_inspector.h"
#include "editor/views/gallery_card_inspector_view.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>

class QGraphicsProxyWidget;

namespace ovinta {

class BoardEditor;
class CardDropTargetItem;
class FileIconCache;
class Workspace;

class CardInspectorOverlay final : public QGraphicsObject {
    Q_OBJECT
public:
    struct Services {
        FileChooser* chooser = nullptr;
        GalleryCardInspector::ApplicationURL applicationURL;
        const Workspace* workspace = nullptr;
        bool reduceMotion = false;
    };

    // `board`: the size of the board it lies over, in its parent's coordinates.
    CardInspectorOverlay(GalleryEditor& editor, QSizeF board, Services services, QGraphicsItem* parent = nullptr);
    ~CardInspectorOverlay() override;

    // The boards' seam: an overlay for the open editor (none for another kind of editor), sized
    // to the parent's bounds.
    static CardInspectorOverlay* over(BoardEditor& editor, const Services& services, QGraphicsItem* parent);

    void setBoardSize(QSizeF board);
    const std::optional<CardInspectorPlacement>& placement() const { return placement_; }
    bool isOpen() const { return placement_.has_value(); }
    // The board beneath is left out of accessibility and takes no clicks while a card is open.
    bool boardHiddenFromAccessibility() const { return isOpen(); }

    // Built now (null while closed).
    GalleryCardInspectorView* form() const { return form_; }
    QGraphicsProxyWidget* proxy() const { return proxy_; }
    QGraphicsObject* panel() const { return panel_; }
    QGraphicsObject* clickLayer() const { return blocker_; }
    CardDropTargetItem* dropTarget() const { return drop_; }
    // The panel's rectangle on the board, scaled.
    QRectF panelRect() const;

    QRectF boundingRect() const override { return {QPointF(0, 0), board_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // Reads the editor again.
    void refresh();

private:
    void close();
    void place();

    QPointer<GalleryEditor> editor_;
    QSizeF board_;
    Services services_;
    std::unique_ptr<FileIconCache> icons_;
    std::optional<CardInspectorPlacement> placement_;
    std::optional<GalleryArrangement::Block> shown_;
    QGraphicsObject* blocker_ = nullptr;
    QGraphicsObject* panel_ = nullptr;
    QGraphicsObject* back_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QPointer<GalleryCardInspectorView> form_;
    CardDropTargetItem* drop_ = nullptr;
};

}  // namespace ovinta
