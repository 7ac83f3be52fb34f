#pragma once
// An application's or file's icon stretched into a square of a tile's row, made ready for drawing
// once. A null icon draws the neutral app symbol.
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace ovinta {

class TileIconItem : public QGraphicsObject {
    Q_OBJECT
public:
    TileIconItem(const QImage& icon, double side, const WidgetEnvironment& environment, QGraphicsItem* parent = nullptr);

    double side() const { return side_; }
    bool hasIcon() const { return !pixmap_.isNull(); }

    QRectF boundingRect() const override { return {0, 0, side_, side_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double side_;
    ColorScheme scheme_;
    QPixmap pixmap_;
};

}  // namespace ovinta
