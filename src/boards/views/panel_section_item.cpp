/*
 * Draws the section plate, either straight through the static paint() or from an image kept for
 * the current device transform. The item's paint() prepares that image when it doesn't fit;
 * prepareFor() can do so ahead of time.
 */
#include "boards/views/panel_section_item.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

PanelSectionItem::PanelSectionItem(QSizeF size, double radius, ColorScheme scheme, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), radius_(radius), scheme_(scheme) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void PanelSectionItem::paint(QPainter& p, const QRectF& r, double radius, ColorScheme scheme) {
    using namespace panel_colors;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(continuousRoundedRect(r, radius), withOpacity(windowBackground(scheme), 0.5));
    p.setPen(QPen(withOpacity(primary(scheme), 0.18), 1));
    p.setBrush(Qt::NoBrush);
    // A pen 1 wide straddles its path, so the path is moved in by half: for a rect 100 wide it
    // runs from 0.5 to 99.5 and the border stays inside.
    p.drawPath(continuousRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), std::max(radius - 0.5, 0.0)));
    p.restore();
}

void PanelSectionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform device = painter->deviceTransform();
    if (!DeviceImage::keepable(device)) {
        paint(*painter, boundingRect(), radius_, scheme_);
        return;
    }
    if (!image_.fits(device)) prepareFor(device);
    image_.paint(*painter);
}

void PanelSectionItem::prepareFor(const QTransform& device) {
    if (image_.fits(device) || !DeviceImage::keepable(device)) return;
    DeviceImage::Key key("section");
    // The key has to hold whatever changes the picture: another drawing parameter belongs here
    // too, or plates that differ would share an image.
    key << boundingRect() << radius_ << int(scheme_);
    image_.ensure(key, device, [&] {
        image_.render(device, boundingRect(),
                      [rect = boundingRect(), r = radius_, s = scheme_](QPainter& p) { paint(p, rect, r, s); });
    });
}

}  // namespace ovinta
