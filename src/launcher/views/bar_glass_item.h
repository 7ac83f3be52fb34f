#pragma once
// One glass capsule of the quick-choice bar (the field's, or the ribbon's, which clips its row
// of buttons to its shape): a translucent painted fill with a lit rim.
#include "model/color_scheme.h"

#include <QGraphicsObject>

namespace ovinta {

class BarGlassItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit BarGlassItem(bool clipsChildren, QGraphicsItem* parent = nullptr);

    // In the parent's coordinates.
    QRectF frame() const { return QRectF(pos(), size_); }
    void setFrame(const QRectF& frame);
    void setColorScheme(ColorScheme scheme);

    QRectF boundingRect() const override { return QRectF(QPointF(), size_); }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF size_;
    ColorScheme scheme_ = ColorScheme::light;
};

}  // namespace ovinta
