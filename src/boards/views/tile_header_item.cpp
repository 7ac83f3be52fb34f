/*
 * Lays out a title and an optional icon button once, in the constructor, for a fixed width. The
 * static height is computed first and sizes the item, and both children are then placed against
 * it. The title gets the width that the button and its spacing leave.
 */
#include "boards/views/tile_header_item.h"

#include "boards/views/tile_label_item.h"
#include "panel/panel_color_scheme.h"
#include "boards/views/symbol_item.h"
#include "panel/views/widget_button_item.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;

namespace {
QFont fontOf(const TileHeaderItem::Look& look) { return TextStyles::font(look.style, look.weight); }
}  // namespace

double TileHeaderItem::height(const Look& look) {
    const double line = TileLabelItem::lineHeight(fontOf(look));
    // A button raises the line to at least 22, so a title line of 18 gives 22 and one of 26 stays
    // 26.
    return look.button ? std::max(line, buttonSide) : line;
}

TileHeaderItem::TileHeaderItem(const Look& look, double width, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(width, height(look)) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    const QColor ink = primary(environment.scheme);
    double titleWidth = width;
    if (look.button) {
        button_ = new WidgetButtonItem(QSizeF(buttonSide, buttonSide), WidgetButtonStyle{true, false}, environment, this);
        button_->setPos(width - buttonSide, (size_.height() - buttonSide) / 2);
        button_->setAccessibilityLabel(look.button->label);
        button_->setToolTip(look.button->label);
        button_->onClick = look.button->action;
        auto* symbol = new SymbolItem(look.button->symbol, buttonSymbol, ink, button_->content());
        symbol->setPos((buttonSide - buttonSymbol) / 2, (buttonSide - buttonSymbol) / 2);
        // A width of 200 leaves the title 200 - 22 - 8 = 170. A width below 30 gives 0 instead of
        // a negative box.
        titleWidth = std::max(width - buttonSide - spacing, 0.0);
    }
    TileLabelItem::Look label;
    label.text = look.title;
    label.font = fontOf(look);
    label.color = ink;
    label.minimumScale = look.minimumScale;
    label.symbol = look.symbol;
    title_ = new TileLabelItem(label, QSizeF(titleWidth, size_.height()), this);
}

}  // namespace ovinta
