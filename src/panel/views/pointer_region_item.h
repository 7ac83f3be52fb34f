#pragma once
// An invisible region behind a tile that reports whether the pointer is inside it and where the
// pointer is on the screen (PointerRegion). It watches the scene's own pointer events, so it
// works whichever application is active, takes no clicks and no hover, and is silent while a
// button is held. Only its part inside its clipping ancestors counts.
#include "panel/pointer_region.h"

#include <QGraphicsObject>
#include <QPainterPath>

namespace ovinta {

class PointerRegionItem : public QGraphicsObject {
    Q_OBJECT
public:
    PointerRegionItem(QSizeF size, std::function<void(bool inside, QPointF screenLocation)> onChange,
                      QGraphicsItem* parent = nullptr);
    ~PointerRegionItem() override;

    void setOnChange(std::function<void(bool inside, QPointF screenLocation)> onChange);
    void setSize(QSizeF size);
    bool isInside() const { return region_.isInside(); }

    QRectF boundingRect() const override;
    // Never hit: clicks and hover go to the items around it.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void watch(QGraphicsScene* scene);

    QSizeF size_;
    PointerRegion region_;
    QGraphicsScene* watched_ = nullptr;
    QPointF lastLocation_;
    bool buttonHeld_ = false;
};

}  // namespace ovinta
