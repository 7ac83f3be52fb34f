#include "appearance/views/sample_window.h"

#include <QPainterPath>

#include <algorithm>
#include <array>

namespace ovinta {

void SampleWindow::paint(QPainter& p, const QRectF& rect) const {
    static const std::array<QColor, 5> accents = {QColor(0x3b, 0x82, 0xf6), QColor(0x0e, 0xa5, 0xe9),
                                                  QColor(0x63, 0x66, 0xf1), QColor(0x33, 0x33, 0x38),
                                                  QColor(0xf4, 0x3f, 0x5e)};
    const QColor accent = accents[std::size_t(((index % 5) + 5) % 5)];
    // A 16:10 window inside the area, with a margin.
    const double margin = std::min(rect.width(), rect.height()) * 0.08;
    const QRectF area = rect.adjusted(margin, margin, -margin, -margin);
    double w = area.width();
    double h = w * 10 / 16;
    if (h > area.height()) {
        h = area.height();
        w = h * 16 / 10;
    }
    const QRectF window(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    const double radius = std::max(h * 0.05, 3.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(window, radius, radius);
    p.fillPath(shape, QColor(250, 250, 252));
    p.setClipPath(shape, Qt::IntersectClip);
    const double bar = std::max(h * 0.12, 8.0);
    p.fillRect(QRectF(window.left(), window.top(), w, bar), QColor(232, 232, 236));
    const double dot = bar * 0.36;
    const QColor buttons[] = {QColor(0xff, 0x5f, 0x57), QColor(0xfe, 0xbc, 0x2e), QColor(0x28, 0xc8, 0x40)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(buttons[i]);
        p.drawEllipse(QPointF(window.left() + bar * 0.5 + i * dot * 1.6, window.top() + bar / 2), dot / 2, dot / 2);
    }
    // A sidebar in the accent and a few lines of content.
    const QRectF body(window.left(), window.top() + bar, w, h - bar);
    p.fillRect(QRectF(body.left(), body.top(), body.width() * 0.24, body.height()),
               QColor(accent.red(), accent.green(), accent.blue(), 40));
    const double line = std::max(body.height() * 0.06, 2.0);
    const double x = body.left() + body.width() * 0.3;
    for (int i = 0; i < 5; ++i) {
        const double width = body.width() * (i == 0 ? 0.4 : 0.62 - 0.07 * (i % 3));
        const QColor c = i == 0 ? accent : QColor(200, 200, 206);
        p.fillRect(QRectF(x, body.top() + line * (2 + i * 2.2), width, line), c);
    }
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
}

}  // namespace ovinta
