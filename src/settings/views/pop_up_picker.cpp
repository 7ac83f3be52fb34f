/*
 * Paints a button with the current caption and opens a menu of the items under it. A click
 * rebuilds and pops up the menu, a picked action goes to choose(), and choose() emits activated().
 * The picker doesn't change its own choice: caption and tick stay as they were until the owner
 * calls setItems() with the new index.
 */
#include "settings/views/pop_up_picker.h"

#include "settings/views/settings_look.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ovinta {

namespace {
constexpr int pickerHeight = 24;
constexpr int padding = 10;
constexpr int chevrons = 14;
}  // namespace

PopUpPicker::PopUpPicker(QWidget* parent) : QAbstractButton(parent), menu_(new QMenu(this)) {
    setFont(SettingsLook::body());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Triggering a checkable action flips its tick even if the owner keeps the old choice, so
        // the ticks are set again from current_ before each opening.
        rebuildMenu();
        menu_->popup(mapToGlobal(QPoint(0, QWidget::height() + 2)));
    });
}

void PopUpPicker::setItems(std::vector<Item> items, int current) {
    items_ = std::move(items);
    current_ = current;
    // An index outside the list, such as -1, is allowed and shows an empty caption with nothing
    // ticked.
    setText(current_ >= 0 && current_ < int(items_.size()) ? items_[std::size_t(current_)].caption : QString());
    rebuildMenu();
    updateGeometry();
    update();
}

void PopUpPicker::rebuildMenu() {
    menu_->clear();
    for (int i = 0; i < int(items_.size()); ++i) {
        QAction* action = menu_->addAction(items_[std::size_t(i)].caption);
        action->setCheckable(true);
        action->setChecked(i == current_);
        action->setEnabled(items_[std::size_t(i)].enabled);
        // The index is captured by value and stays right because setItems() rebuilds the menu
        // whenever the items change.
        connect(action, &QAction::triggered, this, [this, i] { choose(i); });
    }
}

void PopUpPicker::choose(int index) {
    if (index < 0 || index >= int(items_.size()) || !items_[std::size_t(index)].enabled) return;
    emit activated(index);
}

QSize PopUpPicker::sizeHint() const {
    const QFontMetrics m(font());
    int widest = 0;
    for (const auto& item : items_) widest = std::max(widest, m.horizontalAdvance(item.caption));
    // Measured over all the items, so the width doesn't jump with the choice. A widest caption of
    // 60 gives 60 + 20 + 14 + 4 = 98.
    return {widest + 2 * padding + chevrons + 4, pickerHeight};
}

void PopUpPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a one-pixel outline on the pixel grid, and the extra pixel at
    // the bottom leaves room for the shadow drawn one lower.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 18));
    p.drawRoundedRect(r.translated(0, 1), 6, 6);
    SettingsLook::paintBox(p, r, 6, isDown() ? QColor(0xF0, 0xF0, 0xF2) : Qt::white, SettingsLook::controlEdge);
    const QColor ink = isEnabled() ? SettingsLook::text : SettingsLook::tertiaryText;
    p.setPen(ink);
    p.setFont(font());
    p.drawText(r.adjusted(padding, 0, -(padding + chevrons), 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    // The up-down chevrons.
    const double cx = r.right() - padding - chevrons / 2.0 + 2;
    const double cy = r.center().y();
    QPen pen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath up;
    up.moveTo(cx - 3, cy - 1.5);
    up.lineTo(cx, cy - 4.5);
    up.lineTo(cx + 3, cy - 1.5);
    QPainterPath down;
    down.moveTo(cx - 3, cy + 1.5);
    down.lineTo(cx, cy + 4.5);
    down.lineTo(cx + 3, cy + 1.5);
    p.drawPath(up);
    p.drawPath(down);
}

}  // namespace ovinta
