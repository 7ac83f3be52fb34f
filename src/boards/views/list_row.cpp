/*
 * Lays out a clickable row from both ends: an optional icon from the left, a chevron at the right
 * edge, and the title in the space between; make() creates the button and fill() puts the parts
 * into its content item.
 */
#include "boards/views/list_row.h"

#include "boards/module_tile.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_icon_item.h"
#include "boards/views/tile_label_item.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;

WidgetButtonItem* ListRow::make(const WidgetEnvironment& environment, QGraphicsItem* parent) const {
    auto* button = new WidgetButtonItem(size, style, environment, parent);
    button->setAccessibilityLabel(title);
    if (!help.isEmpty()) button->setToolTip(help);
    fill(*button, environment);
    return button;
}

void ListRow::fill(WidgetButtonItem& button, const WidgetEnvironment& environment) const {
    QGraphicsItem* label = button.content();
    const double h = size.height();
    // The running left edge: without an icon the title starts right at the padding.
    double x = padding;
    if (hasIcon) {
        auto* square = new TileIconItem(icon, iconSide, environment, label);
        square->setPos(x, (h - iconSide) / 2);
        x += iconSide + spacing;
    }
    const double chevronX = size.width() - padding - chevronSide;
    auto* chevron = new SymbolItem(QStringLiteral("chevron.right"), chevronSide, secondary(environment.scheme), label);
    chevron->setPos(chevronX, (h - chevronSide) / 2);
    TileLabelItem::Look look;
    look.text = title;
    look.font = TextStyles::font(TextStyle::body);
    look.color = primary(environment.scheme);
    look.middle = true;
    // What remains between x and the chevron. With width 300, padding 8, icon 20, spacing 6,
    // chevron 10 and chevron spacing 4, chevronX is 282 and x is 34, which leaves 282 - 6 - 4 - 6
    // - 34 = 232. A row too narrow for its parts gets a title of width 0.
    const double width = std::max(chevronX - spacing - ModuleTile::chevronSpacing - spacing - x, 0.0);
    auto* text = new TileLabelItem(look, QSizeF(width, h), label);
    text->setPos(x, 0);
}

}  // namespace ovinta
