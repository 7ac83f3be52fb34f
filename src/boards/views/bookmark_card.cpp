/*
 * Lays out the card under a single body item, which is replaced whole whenever the library's
 * configuration changes. rebuild reads the items anew, places the header, and fills the height
 * left with either the choose button or a scroller. The scroller gets the grid's measures and a
 * callback, makeRow or makeCell, that builds one cell by its index; both put their content into a
 * button from link. Since the callbacks read items_, list_ and grid_, these have to be filled
 * before setCells is called.
 */
#include "boards/views/bookmark_card.h"

#include "boards/module_tile.h"
#include "boards/views/list_row.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_label_item.h"
#include "boards/views/tile_scroll_item.h"
#include "model/gallery_library.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_glyph.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;

BookmarkCard::BookmarkCard(GalleryModule module, GalleryCard options, GalleryLibrary& library, bool compact,
                           std::function<void(const QUrl&)> open, std::function<void()> edit,
                           const WidgetEnvironment& environment, std::shared_ptr<FileIconCache> icons, QSizeF size,
                           QGraphicsItem* parent)
    : QGraphicsObject(parent),
      module_(module),
      options_(std::move(options)),
      library_(&library),
      compact_(compact),
      open_(std::move(open)),
      edit_(std::move(edit)),
      environment_(environment),
      icons_(std::move(icons)),
      size_(size) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(&library, &GalleryLibrary::configChanged, this, &BookmarkCard::rebuild);
    rebuild();
}

void BookmarkCard::rebuild() {
    // The header, the button and the scroller all live under the body, so their pointers are
    // cleared together with it. On the first call body_ is still null.
    ContainerItem::retire(body_);
    body_ = new ContainerItem(this);
    header_ = nullptr;
    choose_ = nullptr;
    scroller_ = nullptr;
    items_.clear();
    // With the library gone the list stays empty, and the card falls through to the choose button.
    if (library_)
        for (const QUrl& url : BookmarkItem::items(options_, library_->config(), module_))
            items_.push_back(BookmarkItem::of(url, module_));

    double y = 0;
    if (options_.showHeader) {
        TileHeaderItem::Look look;
        look.title = displayTitle(module_);
        look.symbol = symbol(module_);
        look.style = compact_ ? TextStyle::headline : TextStyle::title3;
        if (!compact_) look.weight = SystemFont::Weight::semibold;
        look.minimumScale = ModuleTile::cardTitleMinimumScale;
        look.button = TileHeaderItem::Button{QStringLiteral("slider.horizontal.3"), L(QStringLiteral("Tilpass kort")),
                                             [edit = edit_] {
                                                 if (edit) edit();
                                             }};
        header_ = new TileHeaderItem(look, size_.width(), environment_, body_);
        y = TileHeaderItem::height(look) + ModuleTile::stackSpacing(compact_);
    }
    // Without a header y is 0 and the area is the whole card. A header taller than the card leaves
    // a height of 0, not a negative one.
    const QRectF area(0, y, size_.width(), std::max(size_.height() - y, 0.0));

    if (items_.empty()) {
        // The button covers the whole area, so a click anywhere below the header calls edit; the
        // label is only its content.
        choose_ = new WidgetButtonItem(area.size(), WidgetButtonStyle{}, environment_, body_);
        choose_->setPos(area.topLeft());
        choose_->setAccessibilityLabel(L(QStringLiteral("Velg innhold")));
        choose_->onClick = [edit = edit_] {
            if (edit) edit();
        };
        TileLabelItem::Look look;
        look.text = L(QStringLiteral("Velg innhold"));
        look.font = TextStyles::font(TextStyle::body, SystemFont::Weight::medium);
        look.color = primary(environment_.scheme);
        look.alignment = Qt::AlignCenter;
        look.symbol = QStringLiteral("plus.circle");
        new TileLabelItem(look, area.size(), choose_->content());
        return;
    }

    scroller_ = new TileScrollItem(area.size(), environment_, body_);
    scroller_->setPos(area.topLeft());
    TileScroll scroll;
    scroll.viewport = area.size();
    scroll.snaps = true;
    if (options_.layout == GalleryCard::Layout::list) {
        // The scroll keeps its default of one column here, so each item is a row: 12 items make 12
        // rows.
        list_ = BookmarkList(compact_, area.height(), environment_.widgetSizing);
        scroll.cell = QSizeF(area.width(), list_.rowHeight);
        scroll.rowGap = list_.spacing;
        scroll.count = int(items_.size());
        // makeRow takes its width from scroller_ and its other measures from list_, so both are
        // set before this call.
        scroller_->setCells(scroll, [this](int i, QGraphicsItem* parent) { return makeRow(i, parent); });
    } else {
        const bool single = options_.layout == GalleryCard::Layout::single;
        // The single layout makes one cell, for the first item, however many there are; the grid
        // is still told the full number.
        const int count = single ? 1 : int(items_.size());
        grid_ = BookmarkGrid(options_, area.size(), int(items_.size()), environment_.widgetSizing);
        scroll.cell = QSizeF(grid_.cellWidth(), grid_.height);
        scroll.columnGap = scroll.rowGap = grid_.gap;
        scroll.columns = grid_.columns;
        scroll.count = count;
        scroller_->setCells(scroll, [this](int i, QGraphicsItem* parent) { return makeCell(i, parent); });
    }
}

WidgetButtonItem* BookmarkCard::link(int index, QSizeF size, QGraphicsItem* parent) {
    // The index is not checked: it has to be below the size of items_. The counts given to
    // setCells keep to that, as the single layout's 1 is reached only when there are items.
    const BookmarkItem& item = items_[std::size_t(index)];
    const bool glyph = options_.layout != GalleryCard::Layout::list;
    auto* button = new WidgetButtonItem(size, WidgetButtonStyle{false, glyph}, environment_, parent);
    button->setAccessibilityLabel(item.title);
    button->setToolTip(item.path);
    // The address is copied into the handler because rebuild clears items_, which would leave a
    // reference to the item dangling.
    button->onClick = [open = open_, url = item.url] {
        if (open) open(url);
    };
    return button;
}

QGraphicsItem* BookmarkCard::makeRow(int index, QGraphicsItem* parent) {
    const BookmarkItem& item = items_[std::size_t(index)];
    ListRow row;
    row.title = item.title;
    row.help = item.path;
    row.hasIcon = true;
    row.icon = icons_->icon(item.path);
    row.size = QSizeF(scroller_->scroll().viewport.width(), list_.rowHeight);
    row.iconSide = list_.icon;
    row.padding = list_.padding;
    row.spacing = BookmarkList::itemSpacing;
    WidgetButtonItem* button = link(index, row.size, parent);
    row.fill(*button, environment_);
    return button;
}

QGraphicsItem* BookmarkCard::makeCell(int index, QGraphicsItem* parent) {
    const BookmarkItem& item = items_[std::size_t(index)];
    const QSizeF cell(grid_.cellWidth(), grid_.height);
    auto* button = link(index, cell, parent);
    auto* glyph = new WidgetGlyph(grid_.icon, grid_.room, icons_->icon(item.path), environment_, button->content());
    // The glyph decides its own frame, so the cell's layout is worked out from that and not from
    // the icon size asked for.
    const double frame = glyph->geometry().frame;
    double height = frame;
    TileLabelItem* name = nullptr;
    if (options_.showNames) {
        TileLabelItem::Look look;
        look.text = item.title;
        look.font = SystemFont::font(grid_.font, SystemFont::Weight::medium);
        look.color = primary(environment_.scheme);
        look.alignment = Qt::AlignCenter;
        look.minimumScale = BookmarkGrid::nameMinimumScale;
        look.middle = true;
        const double line = TileLabelItem::lineHeight(look.font);
        // The padding is taken from both sides, and a cell narrower than the two gives a width of
        // 0.
        name = new TileLabelItem(look, QSizeF(std::max(cell.width() - 2 * BookmarkGrid::namePadding, 0.0), line),
                                 button->content());
        height += BookmarkGrid::nameSpacing + line;
    }
    // Icon and name are centred as one block. In a cell 100 high, a frame of 60, a spacing of 4
    // and a line of 16 make 80, so the icon starts at 10 and the name at 74; without a name the
    // icon alone is centred, at 20.
    const double top = (cell.height() - height) / 2;
    glyph->setPos((cell.width() - frame) / 2, top);
    if (name) name->setPos(BookmarkGrid::namePadding, top + frame + BookmarkGrid::nameSpacing);
    return button;
}

}  // namespace ovinta
