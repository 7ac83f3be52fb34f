/*
 * Paints a placeholder of symbol, title and optional description directly with QPainter, using no
 * child widgets. The constructor stores the texts and exposes the title as the accessible name,
 * since painted text is invisible to assistive tools.
 */
#include "settings/views/content_unavailable_view.h"

#include "panel/views/symbol_icon.h"
#include "settings/views/settings_look.h"

#include <QPainter>

namespace ovinta {

ContentUnavailableView::ContentUnavailableView(const QString& symbol, const QString& title,
                                               const QString& description, QWidget* parent)
    : QWidget(parent), symbol_(symbol), title_(title), description_(description) {
    setAccessibleName(title);
}

void ContentUnavailableView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double symbolSize = 44;
    const QFont titleFont = SettingsLook::font(17, true);
    const QFont textFont = SettingsLook::body();
    // The description adds 40 to the block: 122 with it, 82 without. At the hinted height of 200
    // the symbol therefore starts at 39 or 59; in a widget shorter than the block, max() pins it
    // to the top edge.
    const double block = symbolSize + 14 + 24 + (description_.isEmpty() ? 0 : 40);
    double y = std::max(0.0, (height() - block) / 2);
    SymbolIcon::paint(p, symbol_, QRectF(width() / 2.0 - symbolSize / 2, y, symbolSize, symbolSize),
                      SettingsLook::secondaryText);
    y += symbolSize + 14;
    p.setFont(titleFont);
    p.setPen(SettingsLook::text);
    p.drawText(QRectF(16, y, width() - 32, 24), Qt::AlignCenter, title_);
    y += 28;
    if (!description_.isEmpty()) {
        p.setFont(textFont);
        p.setPen(SettingsLook::secondaryText);
        p.drawText(QRectF(40, y, width() - 80, 40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, description_);
    }
}

}  // namespace ovinta
