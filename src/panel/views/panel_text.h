#pragma once
// Text drawing shared by the panel's items: one line in the system font, shrunk to fit its box
// down to a minimum scale and then elided, with an optional halo (the surface's text shadow) and a
// soft drop shadow. An item that draws the same text at every paint keeps a PanelCaption (laid
// out and rendered once); paint() here lays the text out for one drawing.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace ovinta {

struct PanelText {
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignCenter;
    double minimumScale = 1;
    QColor halo = Qt::transparent;  // transparent: none
    double haloRadius = 0;
    QColor shadow = Qt::transparent;  // a soft drop under the text, no offset

    // The font and text actually drawn in a box of that width.
    QFont fittedFont(double width) const;
    QString fittedText(double width) const;
    void paint(QPainter& painter, const QRectF& box) const;

    friend bool operator==(const PanelText&, const PanelText&) = default;
};

}  // namespace ovinta
