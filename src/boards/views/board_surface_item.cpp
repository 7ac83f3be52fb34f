#include "boards/views/board_surface_item.h"

#include "panel/views/surface_painter.h"

namespace ovinta {

BoardSurfaceItem::BoardSurfaceItem(QSizeF size, const SurfacePlan& plan, ColorScheme scheme, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), plan_(plan), scheme_(scheme) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void BoardSurfaceItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    surface_painter::paintBacking(*p, boundingRect(), plan_, scheme_);
    surface_painter::paintOutline(*p, boundingRect(), plan_);
}

}  // namespace ovinta
