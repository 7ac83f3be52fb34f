#pragma once
// A panel surface drawn as an item under a board or one of its tiles: the plan's backing layers
// and its outline in a rectangle of the given size; it takes no clicks. A tile's surface can be
// kept as an image of the display's pixels (program-wide, so the next session's board with the
// same tiles finds it ready); a whole board's is too large to keep and is painted.
#include "model/color_scheme.h"
#include "panel/gallery_surface.h"
#include "panel/views/device_image.h"
#include "panel/views/prepared_item.h"

#include <QGraphicsObject>

namespace ovinta {

class BoardSurfaceItem final : public QGraphicsObject, public PreparedItem {
    Q_OBJECT
public:
    BoardSurfaceItem(QSizeF size, const SurfacePlan& plan, ColorScheme scheme, bool kept, QGraphicsItem* parent = nullptr);

    const SurfacePlan& plan() const { return plan_; }
    // How often the surface was rendered.
    int renders() const { return image_.renders(); }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void prepareFor(const QTransform& device) override;

private:
    void draw(QPainter& painter) const;

    QSizeF size_;
    SurfacePlan plan_;
    ColorScheme scheme_;
    bool kept_;
    DeviceImage image_;
};

}  // namespace ovinta
