/*
 * Prepares an icon as a pixmap for its side length at construction and stretches it into the
 * square at each paint, falling back to a symbol when there is no pixmap.
 */
#include "boards/views/tile_icon_item.h"

#include "panel/panel_color_scheme.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_glyph.h"

#include <QPainter>

namespace ovinta {

TileIconItem::TileIconItem(const QImage& icon, double side, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : QGraphicsObject(parent), side_(side), scheme_(environment.scheme), pixmap_(WidgetGlyph::prepared(icon, side)) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void TileIconItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF square = boundingRect();
    if (pixmap_.isNull()) {
        // A sixth is taken off each edge, so in a square of 24 the symbol fills the middle 16.
        SymbolIcon::paint(*painter, QStringLiteral("app"), square.adjusted(side_ / 6, side_ / 6, -side_ / 6, -side_ / 6),
                          panel_colors::withOpacity(panel_colors::primary(scheme_), 0.7));
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle is the pixmap's full size in its own pixels, which may differ from the
    // side.
    painter->drawPixmap(square, pixmap_, QRectF(QPointF(0, 0), QSizeF(pixmap_.size())));
}

}  // namespace ovinta
