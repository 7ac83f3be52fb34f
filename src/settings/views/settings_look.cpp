/*
 * Supplies the fonts, field styles and painting shared by the settings views, along with the
 * sizing and placing of sheets. The functions keep no state, but the painting ones leave their
 * pen, brush and antialiasing set on the caller's painter.
 */
#include "settings/views/settings_look.h"

#include "panel/system_font.h"

#include <QDialog>
#include <QPainter>

#include <algorithm>
#include <QWidget>

namespace ovinta::SettingsLook {

QFont font(double size, bool bold) {
    QFont f = SystemFont::font(size, bold ? SystemFont::Weight::semibold : SystemFont::Weight::regular);
    return f;
}

QFont digits(double size) {
    return SystemFont::monospaced(size);
}

QString fieldStyle(const QString& ground, int radius, int vertical, int horizontal, const QString& focusedGround) {
    const QString base = QStringLiteral(
        "QLineEdit { background: %1; border: 1px solid rgba(0,0,0,40); border-radius: %2px; padding: %3px %4px; "
        "color: #1d1d1f; selection-background-color: #b3d7ff; selection-color: #1d1d1f; }"
        "QLineEdit:focus { background: %5; border: 2px solid rgba(0,122,255,150); padding: %6px %7px; }");
    // The padding shrinks by one as the border grows from 1 to 2 pixels, so the text does not jump
    // on focus: a vertical padding of 3 gives 1 + 3 = 4 unfocused and 2 + 2 = 4 focused. A padding
    // of 0 stays at 0.
    return base.arg(ground)
        .arg(radius)
        .arg(vertical)
        .arg(horizontal)
        .arg(focusedGround.isEmpty() ? ground : focusedGround)
        .arg(std::max(0, vertical - 1))
        .arg(std::max(0, horizontal - 1));
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void paintBox(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& edge) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void paintSheet(QPainter& p, const QRectF& rect, int shadow) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect.adjusted(shadow, shadow, -shadow, -shadow);
    // A shadow of 18 gives nine faint shapes, reaching from 18 down to 2 pixels out and shifted
    // down by 6. Their overlap makes the shadow darkest near the card.
    for (int i = shadow; i > 0; i -= 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 5));
        p.drawRoundedRect(box.adjusted(-i, -i + 6, i, i + 6), 16 + i, 16 + i);
    }
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(QColor(0xF6, 0xF6, 0xF8, 252));
    p.drawRoundedRect(box, 16, 16);
}

void placeSheet(QDialog& sheet) {
    // Sizing comes first because the centring uses the width: a window at x 100 and 800 wide has
    // its centre at 499, so a sheet of 336 goes to 499 - 168 = 331. Without a parent the sheet is
    // sized but not moved.
    sheet.adjustSize();
    QWidget* window = sheet.parentWidget() ? sheet.parentWidget()->window() : nullptr;
    if (!window) return;
    const QRect frame = window->geometry();
    sheet.move(frame.center().x() - sheet.width() / 2, frame.top() + 40);
}

}  // namespace ovinta::SettingsLook
