#pragma once
// The look of every board section: a continuous-cornered plate of the window background at half
// opacity with a thin border of the primary colour. As an item behind a tile's content, and as a
// paint function for sections that draw themselves. The item keeps its plate as an image of the
// display's pixels, program-wide.
#include "model/color_scheme.h"
#include "panel/views/device_image.h"
#include "panel/views/prepared_item.h"

#include <QGraphicsObject>

namespace ovinta {

class PanelSectionItem : public QGraphicsObject, public PreparedItem {
    Q_OBJECT
public:
    PanelSectionItem(QSizeF size, double radius, ColorScheme scheme, QGraphicsItem* parent = nullptr);

    static void paint(QPainter& painter, const QRectF& rect, double radius, ColorScheme scheme);

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void prepareFor(const QTransform& device) override;

private:
    QSizeF size_;
    double radius_;
    ColorScheme scheme_;
    DeviceImage image_;
};

}  // namespace ovinta
