#pragma once
// The board's vertical scroll view: a clipped viewport over one content item, scrolled by the
// wheel and by the board (to a section's top, or just far enough to show a tile). It bounces only
// when the content is taller than the view, so a content that fits never moves.
#include <QGraphicsObject>

#include <functional>

namespace ovinta {

class BoardScrollItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit BoardScrollItem(QSizeF viewport, QGraphicsItem* parent = nullptr);

    // Takes the item; its height is `contentHeight`.
    void setContent(QGraphicsItem* content, double contentHeight);
    QGraphicsItem* contentItem() const { return content_; }

    double offset() const { return offset_; }
    double maxOffset() const;
    // Clamped to the content.
    void setOffset(double offset);
    // Brings `rect` (content coordinates) into view: its top to the viewport's top with
    // `anchorTop`, else the least move that shows it.
    void scrollTo(const QRectF& rect, bool anchorTop);
    // The part of the content the viewport shows.
    QRectF visibleRect() const;

    std::function<void()> onScrolled;

    QRectF boundingRect() const override { return {QPointF(0, 0), viewport_}; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    QSizeF viewport_;
    QGraphicsItem* content_ = nullptr;
    double contentHeight_ = 0;
    double offset_ = 0;
};

}  // namespace ovinta
