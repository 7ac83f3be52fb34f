#pragma once
// A tile's scroll view: a clipped viewport over its rows or icon cells, with thin indicators
// while the content is larger than the view. Cells are built only near the viewport (a viewport
// on every side) and dropped when they leave it; a scroll by the wheel comes to rest on whole
// rows where the geometry snaps. A content item of its own (the quit rows, the shortcuts row)
// may take the place of the cells.
#include "boards/tile_scroll.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>

#include <functional>
#include <map>
#include <vector>

namespace ovinta {

class TileScrollItem : public QGraphicsObject {
    Q_OBJECT
public:
    // Builds the cell of that index under `parent`; the scroll view places it.
    using Builder = std::function<QGraphicsItem*(int index, QGraphicsItem* parent)>;

    static constexpr double margin = 1;  // viewports built beyond the visible part
    static constexpr double wheelStep = 40;  // points per notch where nothing snaps

    TileScrollItem(QSizeF viewport, const WidgetEnvironment& environment, QGraphicsItem* parent = nullptr);

    void setCells(const TileScroll& scroll, Builder build);
    // Takes the item; `scroll` gives the content's size and where a scroll rests.
    void setContent(QGraphicsItem* content, const TileScroll& scroll);

    const TileScroll& scroll() const { return scroll_; }
    QPointF offset() const { return offset_; }
    // Clamped to the content.
    void setOffset(QPointF offset);
    // A scroll by hand: moves by `delta` and comes to rest where the geometry says.
    void scrollBy(QPointF delta);

    // The built cells by index.
    std::vector<int> builtIndices() const;
    QGraphicsItem* cell(int index) const;
    bool showsIndicators() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void layoutCells();

    QSizeF viewport_;
    WidgetEnvironment environment_;
    TileScroll scroll_;
    Builder build_;
    QGraphicsObject* canvas_ = nullptr;
    QGraphicsObject* indicators_ = nullptr;
    QGraphicsItem* content_ = nullptr;
    std::map<int, QGraphicsItem*> cells_;
    QPointF offset_;
};

}  // namespace ovinta
