#include "boards/views/music_placeholder_item.h"

#include "boards/views/symbol_item.h"
#include "boards/views/tile_label_item.h"
#include "model/gallery_module.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"

namespace ovinta {

using panel_colors::secondary;

MusicPlaceholderItem::MusicPlaceholderItem(QSizeF size, const WidgetEnvironment& environment, bool mirror,
                                           QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), mirror_(mirror) {
    setAcceptedMouseButtons(Qt::NoButton);
    constexpr double side = 28;
    constexpr double spacing = 8;
    TileLabelItem::Spec spec;
    spec.text = ovinta::title(GalleryModule::music);
    spec.font = TextStyles::font(TextStyle::callout);
    spec.color = secondary(environment.scheme);
    spec.alignment = Qt::AlignCenter;
    const double line = TileLabelItem::lineHeight(spec.font);
    const double top = (size_.height() - side - spacing - line) / 2;
    auto* note = new SymbolItem(ovinta::symbol(GalleryModule::music), side, secondary(environment.scheme), this);
    note->setPos((size_.width() - side) / 2, top);
    title_ = new TileLabelItem(spec, QSizeF(size_.width(), line), this);
    title_->setPos(0, top + side + spacing);
}

void MusicPlaceholderItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

}  // namespace ovinta
