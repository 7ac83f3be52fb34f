/*
 * Reserves a left margin for the symbol and a gap, lets QLabel draw the text beside it, then
 * paints the symbol into that margin.
 */
#include "settings/views/symbol_label.h"

#include "panel/views/symbol_icon.h"

#include <QPainter>

namespace ovinta {

namespace {
constexpr int symbolSize = 16;
constexpr int gap = 7;
}  // namespace

SymbolLabel::SymbolLabel(QWidget* parent) : QLabel(parent) {
    setContentsMargins(symbolSize + gap, 0, 0, 0);
}

void SymbolLabel::setSymbol(const QString& symbol, const QColor& color) {
    symbol_ = symbol;
    color_ = color;
    update();
}

void SymbolLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (symbol_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Wrapped text keeps the symbol at the top; otherwise it is centred, at a height of 22 on (22
    // - 16) / 2 = 3.
    const double top = wordWrap() ? 1 : (height() - symbolSize) / 2.0;
    SymbolIcon::paint(p, symbol_, QRectF(0, top, symbolSize, symbolSize), color_);
}

}  // namespace ovinta
