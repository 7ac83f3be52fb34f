#pragma once
// The editing grid laid over a board while its layout is edited: the guide cells (one painted
// item that takes no pointer), one card per tile over the host's module content (which takes no
// pointer, so a tile's own buttons are inert), three resize handles on the emphasized card, and
// the landing outline of a move. A press selects, a drag previews the whole layout live and the
// release commits it. Pushed cards glide on the editor's spring; the dragged card and Reduce
// Motion jump. Everything it shows comes from EditorGridLayout; it decides nothing itself.
#include "editor/editor_grid_gesture.h"
#include "editor/editor_grid_layout.h"
#include "model/color_scheme.h"
#include "runtime/observation.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QPropertyAnimation>

#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

class GalleryEditor;
class GalleryEditorGrid;

class GalleryEditorCard final : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(QRectF frame READ frame WRITE setFrame)
public:
    GalleryEditorCard(GalleryEditorGrid& grid, const EditorGridLayout::Card& card, QGraphicsItem* parent);

    const EditorGridLayout::Card& card() const { return card_; }
    // Where the card stands now in grid points (moving while it glides).
    QRectF frame() const { return QRectF(pos(), size_); }
    void setFrame(const QRectF& frame);
    // Runs while the card glides to a new place; tests pause and step it.
    QPropertyAnimation* glide() const { return glide_; }
    QGraphicsObject* content() const { return content_; }
    const std::vector<QGraphicsObject*>& handles() const { return handles_; }

    QString accessibleName() const { return card_.accessibleName; }
    QString accessibleValue() const { return card_.accessibleValue; }
    bool accessibleSelected() const { return card_.emphasized; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    friend class GalleryEditorGrid;
    void present(const EditorGridLayout::Card& card, bool animate);
    void rebuildHandles();
    void rebuildContent();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    GalleryEditorGrid& grid_;
    EditorGridLayout::Card card_;
    QSizeF size_;
    QSizeF contentSize_;
    QGraphicsObject* content_ = nullptr;
    std::vector<QGraphicsObject*> handles_;
    QPointer<QPropertyAnimation> glide_;
};

class GalleryEditorGrid final : public QGraphicsObject {
    Q_OBJECT
public:
    using Tile = GalleryArrangement::Tile;
    using Block = GalleryArrangement::Block;
    using Edit = GalleryArrangement::Edit;

    struct Look {
        double radius = 0;
        ColorScheme scheme = ColorScheme::light;
        bool increaseContrast = false;
        bool reduceMotion = false;
    };
    struct Hooks {
        // The module content of a tile at a size, as a child of `parent`; null for none.
        std::function<QGraphicsObject*(const Tile& tile, QSizeF size, QGraphicsItem* parent)> content;
        // Makes a card a target for dropped files; empty: no card takes drops.
        using DropHook =
            std::function<void(GalleryEditor& editor, GalleryEditorCard& card, const Block& block, double radius)>;
        DropHook cardFileDrop;
    };

    GalleryEditorGrid(GalleryEditor& editor, const GalleryGridMetrics& metrics, const Look& look, Hooks hooks,
                      QGraphicsItem* parent = nullptr);

    const GalleryGridMetrics& metrics() const { return metrics_; }
    const Look& look() const { return look_; }
    const EditorGridLayout& layout() const { return layout_; }
    const EditorGridGesture& gesture() const { return gesture_; }
    QGraphicsObject* guides() const { return guides_; }
    QGraphicsObject* outline() const { return outline_; }
    const std::vector<GalleryEditorCard*>& cards() const { return cards_; }
    GalleryEditorCard* card(const Block& id) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    friend class GalleryEditorCard;
    friend class GalleryEditorHandle;
    void press(const Block& id, Edit edit, QPointF scenePos);
    void move(QPointF scenePos);
    void release(QPointF scenePos);
    // All cards again from the editor's layout.
    void rebuild();
    // The cards moved to the current layout.
    void refresh();
    Hooks& hooks() { return hooks_; }

    QPointer<GalleryEditor> editor_;
    GalleryGridMetrics metrics_;
    Look look_;
    Hooks hooks_;
    EditorGridGesture gesture_;
    EditorGridLayout layout_;
    QGraphicsObject* guides_ = nullptr;
    QGraphicsObject* outline_ = nullptr;
    std::vector<GalleryEditorCard*> cards_;
    Subscription changes_;
};

}  // namespace ovinta
