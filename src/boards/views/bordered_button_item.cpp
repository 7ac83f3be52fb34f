/*
 * The button paints its own bezel, while the title is a label in its content, centred over the
 * full size. Measuring and drawing share titleFont, so widthFor tells a layout the width a button
 * will have before it is made.
 */
#include "boards/views/bordered_button_item.h"

#include "boards/views/tile_label_item.h"
#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"

#include <QPainter>

#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

namespace {
QFont titleFont() { return SystemFont::font(BorderedButtonItem::fontSize, SystemFont::Weight::regular); }
}  // namespace

double BorderedButtonItem::widthFor(const QString& title) {
    // Rounded up so that the title is not cut short: a text 41.3 wide takes 42, and with 8 on
    // either side the button is 58 wide.
    return std::ceil(SystemFont::width(titleFont(), title)) + 2 * padding;
}

BorderedButtonItem::BorderedButtonItem(const QString& title, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : WidgetButtonItem(QSizeF(widthFor(title), height), WidgetButtonStyle{}, environment, parent),
      scheme_(environment.scheme) {
    TileLabelItem::Look look;
    look.text = title;
    look.font = titleFont();
    look.color = withOpacity(primary(scheme_), 0.85);
    look.alignment = Qt::AlignCenter;
    title_ = new TileLabelItem(look, size(), content());
}

void BorderedButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    // Half the pen's width is taken off each side, which keeps the border of 1 wholly inside the
    // item's bounds.
    const QRectF bezel = QRectF(QPointF(0, 0), size()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = primary(scheme_);
    p.fillPath(continuousRoundedRect(bezel, 5), withOpacity(ink, isPressed() ? 0.18 : 0.07));
    p.setPen(QPen(withOpacity(ink, 0.22), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(continuousRoundedRect(bezel, 5));
}

}  // namespace ovinta
