#include "boards/views/tile_header_item.h"

#include "boards/views/tile_label_item.h"
#include "panel/panel_color_scheme.h"
#include "boards/views/symbol_item.h"
#include "panel/views/widget_button_item.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;

namespace {
QFont fontOf(const TileHeaderItem::Spec& spec) { return TextStyles::font(spec.style, spec.weight); }
}  // namespace

double TileHeaderItem::height(const Spec& spec) {
    const double line = TileLabelItem::lineHeight(fontOf(spec));
    return spec.button ? std::max(line, buttonSide) : line;
}

TileHeaderItem::TileHeaderItem(const Spec& spec, double width, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(width, height(spec)) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    const QColor ink = primary(environment.scheme);
    double titleWidth = width;
    if (spec.button) {
        button_ = new WidgetButtonItem(QSizeF(buttonSide, buttonSide), WidgetButtonStyle{true, false}, environment, this);
        button_->setPos(width - buttonSide, (size_.height() - buttonSide) / 2);
        button_->setAccessibilityLabel(spec.button->label);
        button_->setToolTip(spec.button->label);
        button_->onClick = spec.button->action;
        auto* symbol = new SymbolItem(spec.button->symbol, buttonSymbol, ink, button_->content());
        symbol->setPos((buttonSide - buttonSymbol) / 2, (buttonSide - buttonSymbol) / 2);
        titleWidth = std::max(width - buttonSide - spacing, 0.0);
    }
    TileLabelItem::Spec label;
    label.text = spec.title;
    label.font = fontOf(spec);
    label.color = ink;
    label.minimumScale = spec.minimumScale;
    label.symbol = spec.symbol;
    title_ = new TileLabelItem(label, QSizeF(titleWidth, size_.height()), this);
}

}  // namespace ovinta
