/*
 * Draws a row of equally wide choices in a rounded track and reports which one the user presses.
 * segment gives the rectangle of a choice to both painting and hit testing, so the two agree.
 * Setting the index from code repaints but emits nothing; only a mouse press emits activated.
 */
#include "settings/views/segmented_picker.h"

#include "settings/views/settings_look.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ovinta {

SegmentedPicker::SegmentedPicker(QStringList choices, QWidget* parent) : QWidget(parent), choices_(std::move(choices)) {
    setFont(SettingsLook::body());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentedPicker::setCurrentIndex(int index) {
    // An index outside the choices is ignored and the earlier selection stays.
    if (index == current_ || index < 0 || index >= choices_.size()) return;
    current_ = index;
    update();
}

QSize SegmentedPicker::sizeHint() const {
    const QFontMetrics m(font());
    int widest = 0;
    for (const auto& c : choices_) widest = std::max(widest, m.horizontalAdvance(c));
    // Three choices whose widest text is 40 pixels give 3 * (40 + 24) + 4 = 196.
    return {int(choices_.size()) * (widest + 24) + 4, 24};
}

QRectF SegmentedPicker::segment(int index) const {
    // At width 196, three choices get (196 - 4) / 3 = 64 each. The lower bound of 1 avoids
    // dividing by zero when there are no choices.
    const double w = (width() - 4.0) / std::max<qsizetype>(1, choices_.size());
    return QRectF(2 + index * w, 2, w, height() - 4);
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(all, all.height() / 2, all.height() / 2);
    for (int i = 0; i < choices_.size(); ++i) {
        const QRectF s = segment(i);
        if (i == current_) {
            p.setBrush(QColor(0, 0, 0, 22));
            p.drawRoundedRect(s.translated(0, 0.6), s.height() / 2, s.height() / 2);
            p.setBrush(Qt::white);
            p.drawRoundedRect(s, s.height() / 2, s.height() / 2);
        } else if (i > 0 && i != current_ + 1) {
            // Separators next to the selected segment are left out: with four choices and index 1
            // selected, only the one before index 3 is drawn.
            p.setPen(QPen(SettingsLook::separator, 1));
            p.drawLine(QPointF(s.left(), s.top() + 5), QPointF(s.left(), s.bottom() - 5));
            p.setPen(Qt::NoPen);
        }
        p.setPen(isEnabled() ? SettingsLook::text : SettingsLook::tertiaryText);
        p.drawText(s, Qt::AlignCenter, choices_[i]);
        p.setPen(Qt::NoPen);
    }
}

void SegmentedPicker::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < choices_.size(); ++i) {
        if (!segment(i).contains(event->position())) continue;
        if (i != current_) {
            current_ = i;
            update();
        }
        // Emitted even when the pressed segment was already selected.
        emit activated(i);
        return;
    }
}

}  // namespace ovinta
