/*
 * Measures and draws text one character at a time, giving digits the width of the font's widest
 * digit and other characters their own.
 */
#include "editor/views/tabular_text.h"

#include "panel/system_font.h"

#include <algorithm>

namespace ovinta {

namespace {
double digitCell(const QFont& font) {
    double cell = 0;
    for (char d = '0'; d <= '9'; ++d) cell = std::max(cell, SystemFont::width(font, QString(QLatin1Char(d))));
    return cell;
}
}  // namespace

double TabularText::width(const QFont& font, const QString& text) {
    const double cell = digitCell(font);
    double w = 0;
    // With a digit cell of 7 and a colon of 3, "12:34" measures 4 * 7 + 3 = 31, whatever its
    // digits.
    for (QChar c : text) w += c.isDigit() ? cell : SystemFont::width(font, QString(c));
    return w;
}

void TabularText::draw(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                       Qt::Alignment horizontal) {
    const double cell = digitCell(font);
    auto advance = [&](QChar c) { return c.isDigit() ? cell : SystemFont::width(font, QString(c)); };
    // Right alignment relies on width() adding up the same advances as the loop below.
    double x = horizontal == Qt::AlignLeft ? box.left() : box.right() - width(font, text);
    p.setFont(font);
    for (QChar c : text) {
        const double w = advance(c);
        p.drawText(QRectF(x, box.top(), w, box.height()), Qt::AlignCenter, QString(c));
        x += w;
    }
}

}  // namespace ovinta
