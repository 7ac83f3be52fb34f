/*
 * Draws the backing and then the outline over it, straight to the painter or, for a kept surface,
 * through an image that fits the painter's device transform. prepareFor can make that image ahead
 * of painting; paint makes it itself when the present one does not fit.
 */
#include "boards/views/board_surface_item.h"

#include "panel/views/surface_painter.h"

#include <QPainter>

namespace ovinta {

BoardSurfaceItem::BoardSurfaceItem(QSizeF size, const SurfacePlan& plan, ColorScheme scheme, bool kept,
                                   QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), plan_(plan), scheme_(scheme), kept_(kept) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void BoardSurfaceItem::draw(QPainter& p) const {
    surface_painter::paintBacking(p, boundingRect(), plan_, scheme_);
    surface_painter::paintOutline(p, boundingRect(), plan_);
}

void BoardSurfaceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform device = painter->deviceTransform();
    if (!kept_ || !DeviceImage::keepable(device)) {
        draw(*painter);
        return;
    }
    if (!image_.fits(device)) prepareFor(device);
    image_.paint(*painter);
}

void BoardSurfaceItem::prepareFor(const QTransform& device) {
    if (!kept_ || image_.fits(device) || !DeviceImage::keepable(device)) return;
    // Surfaces with equal keys can share an image across boards, so whatever changes the drawing
    // has to go into the key, or one surface would show another's picture.
    DeviceImage::Key key("board surface");
    key << boundingRect() << plan_.cornerRadius << plan_.layersOpacity << int(scheme_);
    for (const auto& layer : plan_.layers) key << int(layer.layer) << layer.color;
    if (plan_.outline) key << plan_.outline->color << plan_.outline->width;
    image_.ensure(key, device, [&] {
        image_.render(device, boundingRect(), [this](QPainter& p) { draw(p); });
    });
}

}  // namespace ovinta
