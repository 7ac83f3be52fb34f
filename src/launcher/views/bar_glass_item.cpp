/*
 * Draws a capsule of launcher glass whose corner radius is half its shorter side, so 120 by 56
 * gives 28. The frame is split into the item's position and size_, from which boundingRect(),
 * shape() and paint() derive; with clipsChildren on, shape() also cuts the children.
 */
#include "launcher/views/bar_glass_item.h"

#include "launcher/views/launcher_glass.h"
#include "panel/continuous_corners.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

BarGlassItem::BarGlassItem(bool clipsChildren, QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemClipsChildrenToShape, clipsChildren);
    // Presses on the glass itself go to whatever lies behind.
    setAcceptedMouseButtons(Qt::NoButton);
}

void BarGlassItem::setFrame(const QRectF& frame) {
    if (frame.size() != size_) {
        // Must come before size_ changes, as boundingRect() reads it; a mere move needs only
        // setPos().
        prepareGeometryChange();
        size_ = frame.size();
    }
    setPos(frame.topLeft());
}

void BarGlassItem::setColorScheme(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    update();
}

QPainterPath BarGlassItem::shape() const {
    return continuousRoundedRect(boundingRect(), std::min(size_.width(), size_.height()) / 2);
}

void BarGlassItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (size_.isEmpty()) return;
    paintLauncherGlass(*painter, boundingRect(), std::min(size_.width(), size_.height()) / 2, scheme_);
}

}  // namespace ovinta
