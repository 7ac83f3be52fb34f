/*
 * Stacks the music symbol and its title in the middle of the tile; both are child items placed
 * once in the constructor, so the item itself paints nothing and a new size needs a new item.
 */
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
    TileLabelItem::Look look;
    // The namespace is written out because the class's own title() hides the free function.
    look.text = ovinta::title(GalleryModule::music);
    look.font = TextStyles::font(TextStyle::callout);
    look.color = secondary(environment.scheme);
    look.alignment = Qt::AlignCenter;
    const double line = TileLabelItem::lineHeight(look.font);
    // In a tile 100 high with a 16-high line, top is (100 - 28 - 8 - 16) / 2 = 24 and the title
    // starts at 60.
    const double top = (size_.height() - side - spacing - line) / 2;
    auto* note = new SymbolItem(ovinta::symbol(GalleryModule::music), side, secondary(environment.scheme), this);
    note->setPos((size_.width() - side) / 2, top);
    title_ = new TileLabelItem(look, QSizeF(size_.width(), line), this);
    title_->setPos(0, top + side + spacing);
}

void MusicPlaceholderItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

}  // namespace ovinta
