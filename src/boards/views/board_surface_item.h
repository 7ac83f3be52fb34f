#pragma once
// A panel surface drawn as an item under a board or one of its tiles: the plan's backing layers
// and its outline in a rectangle of the given size. It takes no clicks.
#include "model/color_scheme.h"
#include "panel/gallery_surface.h"

#include <QGraphicsObject>

namespace ovinta {

class BoardSurfaceItem final : public QGraphicsObject {
    Q_OBJECT
public:
    BoardSurfaceItem(QSizeF size, const SurfacePlan& plan, ColorScheme scheme, QGraphicsItem* parent = nullptr);

    const SurfacePlan& plan() const { return plan_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF size_;
    SurfacePlan plan_;
    ColorScheme scheme_;
};

}  // namespace ovinta
