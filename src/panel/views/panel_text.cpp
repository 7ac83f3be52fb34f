#include "panel/views/panel_text.h"

#include "panel/system_font.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace ovinta {

QFont PanelText::fittedFont(double width) const { return SystemFont::shrinkToFit(font, text, width, minimumScale); }

QString PanelText::fittedText(double width) const { return SystemFont::fitted(fittedFont(width), text, width); }

void PanelText::paint(QPainter& p, const QRectF& box) const {
    if (text.isEmpty() || box.width() <= 0) return;
    const QFont f = fittedFont(box.width());
    const QString shown = SystemFont::fitted(f, text, box.width());
    QFontMetricsF m(f);
    const double w = m.horizontalAdvance(shown);
    double x = box.left();
    if (alignment & Qt::AlignHCenter) x = box.center().x() - w / 2;
    else if (alignment & Qt::AlignRight) x = box.right() - w;
    const double baseline = box.center().y() + (m.ascent() - m.descent()) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (shadow.alpha() > 0 || (halo.alpha() > 0 && haloRadius > 0)) {
        QPainterPath path;
        path.addText(QPointF(x, baseline), f, shown);
        if (shadow.alpha() > 0) {
            QColor s = shadow;
            s.setAlphaF(s.alphaF() * 0.5f);
            p.setPen(QPen(s, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        if (halo.alpha() > 0 && haloRadius > 0) {
            p.setPen(QPen(halo, 2 * haloRadius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    }
    p.setFont(f);
    p.setPen(color);
    p.drawText(QPointF(x, baseline), shown);
    p.restore();
}

}  // namespace ovinta
