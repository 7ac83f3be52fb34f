/*
 * Renders a tinted symbol to an image at construction and draws that image into the item's square
 * at each paint.
 */
#include "boards/views/symbol_item.h"

#include "panel/views/symbol_icon.h"

#include <QPainter>

namespace ovinta {

SymbolItem::SymbolItem(const QString& symbol, double side, const QColor& color, QGraphicsItem* parent)
    : QGraphicsObject(parent), symbol_(symbol), side_(side), image_(SymbolIcon::image(symbol, side, color)) {
    // Presses pass on to what lies beneath, such as the button whose content holds the symbol.
    setAcceptedMouseButtons(Qt::NoButton);
}

void SymbolItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), image_);
}

}  // namespace ovinta
