#pragma once
// Digits of equal width for the editor's readouts and labels: each digit centred in a cell as wide
// as the font's widest digit, so a number keeps its width while it changes.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace ovinta {

struct TabularText {
    static double width(const QFont& font, const QString& text);
    // Drawn in `box`, aligned right (or left) and centred vertically.
    static void draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                     Qt::Alignment horizontal = Qt::AlignRight);
};

}  // namespace ovinta
