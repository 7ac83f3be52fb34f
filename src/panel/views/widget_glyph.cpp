/*
 * Draws an icon centred in a fixed square frame, with a tinted plate and border behind it while
 * selected. The geometry is settled in the constructor and the icon is scaled there through a
 * cache shared by all glyphs, so a change of selection needs a repaint but no new bounds.
 */
#include "panel/views/widget_glyph.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/symbol_icon.h"
#include "runtime/checked_cast.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

QPixmap WidgetGlyph::prepared(const QImage& icon, double side) {
    if (icon.isNull() || side <= 0) return {};
    // Two pixels per point, rounded up: a side of 20.3 gives 41 pixels. Sides above 512 points
    // stop at 1024 pixels.
    const int px = std::max(1, checkedCast<int>(std::ceil(std::min(side, 512.0) * 2)));
    // Many rows show one icon (a file kind, an application): it is scaled once per size.
    static QHash<QPair<qint64, int>, QPixmap> cache;
    // Copies of one QImage share a cacheKey() until one is modified, so they find the same entry.
    const QPair<qint64, int> key(icon.cacheKey(), px);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    // The cache is emptied whole instead of evicting single entries; glyphs keep their own
    // QPixmap, so they are not affected.
    if (cache.size() > 512) cache.clear();
    QPixmap pixmap = QPixmap::fromImage(icon.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(2);
    cache.insert(key, pixmap);
    return pixmap;
}

WidgetGlyph::WidgetGlyph(double side, double limit, const QImage& icon, const WidgetEnvironment& environment,
                         QGraphicsItem* parent)
    : QGraphicsObject(parent),
      geometry_(WidgetGlyphGeometry::make(side, limit, environment.widgetSizing)),
      environment_(environment),
      icon_(prepared(icon, side)) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void WidgetGlyph::setGlyphSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QRectF WidgetGlyph::boundingRect() const { return {0, 0, geometry_.frame, geometry_.frame}; }

QRectF WidgetGlyph::iconRect() const {
    // Half the spare room goes on each side: a frame of 48 around a side of 40 puts the icon at 4.
    const double o = (geometry_.frame - geometry_.side) / 2;
    return {o, o, geometry_.side, geometry_.side};
}

void WidgetGlyph::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    if (selected_) {
        const double o = (geometry_.frame - geometry_.plate) / 2;
        const QRectF plate(o, o, geometry_.plate, geometry_.plate);
        const QColor ink = primary(environment_.scheme);
        p.fillPath(continuousRoundedRect(plate, geometry_.radius), withOpacity(ink, WidgetGlyphGeometry::fillOpacity));
        p.setPen(QPen(withOpacity(ink, WidgetGlyphGeometry::borderOpacity(environment_.display.increaseContrast)), 1));
        p.setBrush(Qt::NoBrush);
        // The inset of half the pen's width keeps the line inside the plate, and the radius
        // shrinks by as much to stay parallel to its edge.
        p.drawPath(continuousRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), std::max(geometry_.radius - 0.5, 0.0)));
    }
    const QRectF square = iconRect();
    if (!icon_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(square, icon_, QRectF(QPointF(0, 0), QSizeF(icon_.size())));
    } else {
        // A sixth off each edge leaves two thirds of the square: 30 points become 20.
        SymbolIcon::paint(p, QStringLiteral("app"), square.adjusted(square.width() / 6, square.height() / 6,
                                                                      -square.width() / 6, -square.height() / 6),
                          withOpacity(primary(environment_.scheme), 0.7));
    }
}

}  // namespace ovinta
