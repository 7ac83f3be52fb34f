#pragma once
// The hit target that an element places behind itself for the board's widget pointer: invisible,
// takes no clicks and no hover, sized like the element. It registers with the pointer when made
// and leaves it when destroyed. Its window is its scene; only its visible part (inside every
// clipping ancestor) can be hit, and a hidden target never is.
#include "panel/widget_pointer.h"

#include <QGraphicsObject>
#include <QPainterPath>

namespace ovinta {

class WidgetPointerTargetItem : public QGraphicsObject, public WidgetPointer::Target {
    Q_OBJECT
public:
    WidgetPointerTargetItem(WidgetPointer* pointer, const QUuid& token, QSizeF size, QGraphicsItem* parent = nullptr);
    ~WidgetPointerTargetItem() override;

    void setSize(QSizeF size);

    // Keeps an element's target as it should be: made behind `owner` when `wanted`, gone when not.
    static void keep(WidgetPointerTargetItem*& target, bool wanted, WidgetPointer* pointer, const QUuid& token,
                     QSizeF size, QGraphicsItem* owner);

    // --- WidgetPointer::Target ---
    const QObject* window() const override;
    bool isHiddenOrHasHiddenAncestor() const override;
    bool containsVisible(QPointF scenePoint) const override;
    bool isAbove(const WidgetPointer::Target& other) const override;

    // The part of an item's bounding rectangle that its clipping ancestors leave, in its own
    // coordinates.
    static QRectF visibleRect(const QGraphicsItem* item);
    // Whether `a` is drawn above `b` (items of one scene).
    static bool stacksAbove(const QGraphicsItem* a, const QGraphicsItem* b);

    QRectF boundingRect() const override;
    // Never hit: clicks and hover go to the items around it.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF size_;
};

}  // namespace ovinta
