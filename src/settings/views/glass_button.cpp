/*
 * Paints push buttons in three looks and opens an optional menu on click. The setters store state
 * and ask for a repaint; those that alter what is shown also make the layout measure again through
 * sizeHint, while enter and leave events keep the hover flag for paintEvent. sizeHint and
 * paintEvent use the same constants and the same test for a drawn title, so the two must change
 * together.
 */
#include "settings/views/glass_button.h"

#include "panel/views/symbol_icon.h"
#include "settings/views/settings_look.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace ovinta {

namespace {
constexpr int buttonHeight = 28;
constexpr int symbolSize = 15;
constexpr int padding = 11;
}  // namespace

GlassButton::GlassButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFont(SettingsLook::body());
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // The button listens to its own click. The menu pointer clears itself when the menu is
    // deleted, hence the test before popUp uses it.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (menu_) popUp();
    });
}

void GlassButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    updateGeometry();
    update();
}

void GlassButton::setShowsTitle(bool shows) {
    showsTitle_ = shows;
    updateGeometry();
    update();
}

void GlassButton::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

// The size does not depend on the kind, so a repaint is enough.
void GlassButton::setKind(Kind kind) {
    kind_ = kind;
    update();
}

// A title 60 wide with a symbol gives 2 * 11 + 60 + 15 + 5 = 102 by 28. Without a drawn title the
// button is 28 by 28, which paintEvent rounds to a circle.
QSize GlassButton::sizeHint() const {
    const bool titled = showsTitle_ && !text().isEmpty();
    if (!titled) return {buttonHeight, buttonHeight};
    int w = 2 * padding + QFontMetrics(font()).horizontalAdvance(text());
    if (!symbol_.isEmpty()) w += symbolSize + 5;
    return {w, buttonHeight};
}

void GlassButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void GlassButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void GlassButton::popUp() {
    menu_->popup(mapToGlobal(QPoint(0, QWidget::height() + 4)));
}

void GlassButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-wide pen falls on whole pixels. A height of 28
    // leaves 27 and a radius of 13.5, which makes fully round ends.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    const bool down = isDown();
    QColor ink = SettingsLook::text;
    if (kind_ == Kind::prominentGlass) {
        QColor fill = tint_.isValid() ? tint_ : SettingsLook::accent;
        if (down) fill = fill.darker(115);
        p.setPen(QPen(QColor(0, 0, 0, 30), 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
        ink = Qt::white;
    } else if (kind_ == Kind::glass || hovered_ || down) {
        p.setPen(Qt::NoPen);
        if (kind_ == Kind::glass) {
            p.setBrush(QColor(0, 0, 0, 16));
            p.drawRoundedRect(r.translated(0, 1), radius, radius);
        }
        // Pressing makes glass more see-through (alpha 238 to 200) and a borderless button darker
        // (14 to 26).
        QColor fill = kind_ == Kind::glass ? QColor(255, 255, 255, down ? 200 : 238) : QColor(0, 0, 0, down ? 26 : 14);
        p.setBrush(fill);
        p.setPen(kind_ == Kind::glass ? QPen(QColor(0, 0, 0, 26), 1) : Qt::NoPen);
        p.drawRoundedRect(r, radius, radius);
        if (kind_ == Kind::glass) {
            // The glass's lit upper edge.
            p.setPen(QPen(QColor(255, 255, 255, 200), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        }
    }
    // Disabling fades the symbol and the title; the capsule keeps its fill.
    if (!isEnabled()) ink.setAlphaF(0.3);
    const bool titled = showsTitle_ && !text().isEmpty();
    QRectF content = r.adjusted(titled ? padding : 0, 0, titled ? -padding : 0, 0);
    if (!symbol_.isEmpty()) {
        const QRectF icon = titled ? QRectF(content.left(), r.center().y() - symbolSize / 2.0, symbolSize, symbolSize)
                                   : QRectF(r.center().x() - symbolSize / 2.0, r.center().y() - symbolSize / 2.0,
                                            symbolSize, symbolSize);
        SymbolIcon::paint(p, symbol_, icon, ink);
        // Moves the title past the symbol and the gap of 5 that sizeHint counted.
        content.setLeft(icon.right() + 5);
    }
    if (titled) {
        p.setPen(ink);
        p.setFont(font());
        p.drawText(content, Qt::AlignVCenter | (symbol_.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft), text());
    }
}

}  // namespace ovinta
