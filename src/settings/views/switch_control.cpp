/*
 * Paints an on/off button from its state alone: each paint reads the checked and enabled flags and
 * derives colours and knob position from them, while the base button handles clicks and toggling.
 */
#include "settings/views/switch_control.h"

#include "settings/views/settings_look.h"

#include <QPainter>
#include <QPainterPath>

namespace ovinta {

SwitchControl::SwitchControl(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SwitchControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2;
    QColor fill = isChecked() ? SettingsLook::accent : QColor(0, 0, 0, 28);
    if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, r, r);
    const double knob = track.height() - 4;
    // At the fixed size of 38 by 22 the track is 36 by 20 and the knob 16 wide, so its left edge
    // is at 3 when off and at 37 - 2 - 16 = 19 when on.
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    const QRectF k(x, track.top() + 2, knob, knob);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(k.translated(0, 0.8));
    p.setBrush(isEnabled() ? Qt::white : QColor(250, 250, 250));
    p.drawEllipse(k);
}

}  // namespace ovinta
