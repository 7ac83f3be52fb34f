/*
 * Builds the tile from the library's app list: the header first, then either one large button or a
 * scrolling grid. rebuild() runs from the constructor and again on configChanged, and puts
 * everything under a fresh body_, so pointers got from header(), grid() or cell() must not be kept
 * across it. It works out the cell size and stores geometry_, which makeCell() reads when the grid
 * asks for a cell. Clicks go out through switcher_, looked up at the moment of the click.
 */
#include "boards/views/focus_shortcuts.h"

#include "boards/bookmark_item.h"
#include "boards/tile_scroll.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_label_item.h"
#include "boards/views/tile_scroll_item.h"
#include "model/gallery_library.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_glyph.h"
#include "panel/widget_glyph_geometry.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;

namespace {
constexpr double gridPadding = 3;  // above and below the grid
constexpr double labelSpacing = 2;
constexpr double nameMinimumScale = 0.85;

QString addTitle() { return L(QStringLiteral("Legg til en app")); }
}  // namespace

FocusShortcuts::FocusShortcuts(BoardHost& switcher, GalleryLibrary& library, const WidgetEnvironment& environment,
                               std::shared_ptr<FileIconCache> icons, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      switcher_(&switcher),
      library_(&library),
      environment_(environment),
      icons_(std::move(icons)),
      size_(size) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(&library, &GalleryLibrary::configChanged, this, &FocusShortcuts::rebuild);
    rebuild();
}

WidgetButtonItem* FocusShortcuts::addButton() const { return header_ ? header_->button() : nullptr; }

// The grid's own cell is the holder made in rebuild(), and the button is that holder's first
// child. Anything else added to the holder must come after the button, or this returns null.
WidgetButtonItem* FocusShortcuts::cell(int index) const {
    QGraphicsItem* holder = grid_ ? grid_->cell(index) : nullptr;
    if (!holder || holder->childItems().isEmpty()) return nullptr;
    return dynamic_cast<WidgetButtonItem*>(holder->childItems().first());
}

// Shared by the header's plus button and the large button of an empty list.
void FocusShortcuts::add() {
    if (auto* host = switcher_.get()) {
        host->showGallerySettings();
        // The settings may have ended the host's use; ask again.
        if (auto* again = switcher_.get()) again->library().add(GalleryModule::shortcuts);
    }
}

void FocusShortcuts::rebuild() {
    // A rebuild can start while a button under the old body is still handling its click, as add()
    // calls into the library whose change signal leads here. The old body is therefore retired,
    // and the pointers into it are cleared before new ones are made.
    ContainerItem::retire(body_);
    body_ = new ContainerItem(this);
    header_ = nullptr;
    empty_ = nullptr;
    grid_ = nullptr;
    // A library that is already gone counts as an empty list.
    const QList<QUrl> apps = library_ ? library_->config().apps : QList<QUrl>();
    const double W = size_.width();

    TileHeaderItem::Look look;
    look.title = title(GalleryModule::shortcuts);
    look.symbol = symbol(GalleryModule::shortcuts);
    look.style = TextStyle::headline;
    look.button = TileHeaderItem::Button{QStringLiteral("plus"), addTitle(), [this] { add(); }};
    header_ = new TileHeaderItem(look, W, environment_, body_);
    const double top = TileHeaderItem::height(look) + FocusShortcutsGrid::spacing(environment_.focusContentZoom);
    // A tile lower than its header gets an area of height 0, not a negative one: height 40 with
    // top 50 gives 0.
    const QSizeF area(W, std::max(size_.height() - top, 0.0));

    if (apps.isEmpty()) {
        empty_ = new WidgetButtonItem(area, WidgetButtonStyle{true, false}, environment_, body_);
        empty_->setPos(0, top);
        empty_->setAccessibilityLabel(addTitle());
        TileLabelItem::Look text;
        text.text = addTitle();
        text.font = TextStyles::font(TextStyle::body);
        text.color = primary(environment_.scheme);
        text.alignment = Qt::AlignCenter;
        new TileLabelItem(text, area, empty_->content());
        empty_->onClick = [this] { add(); };
        return;
    }

    // Must be set before setCells() below, because makeCell() takes its icon size and usable
    // height from geometry_.
    geometry_ = FocusShortcutsGrid(area, environment_.widgetSizing, environment_.focusContentZoom, int(apps.size()));
    const auto& g = geometry_;
    const auto glyph = WidgetGlyphGeometry::make(g.icon, g.usableHeight, environment_.widgetSizing);
    const double line = TileLabelItem::lineHeight(TextStyles::font(TextStyle::callout));
    // Equal columns share the grid's width; a cell is never wider than its label may grow.
    const double columnWidth = std::max((g.width - g.gap * (g.columns - 1)) / g.columns, 1.0);
    // With a grid width of 320, a gap of 10 and 4 columns, a column is (320 - 30) / 4 = 72.5 wide;
    // a label width of 60 then makes the cell 60 wide. The height is the larger of the minimum and
    // the stack: a glyph frame of 48, spacing 2 and a line of 16 make 66, so a minimum of 70 wins.
    const QSizeF cell(std::min(columnWidth, g.labelWidth),
                      std::max(g.minimumCellHeight, glyph.frame + labelSpacing + line));
    TileScroll scroll;
    // The padding comes off at both ends, so an area 200 high leaves a viewport of 194. The floor
    // of 1 keeps the viewport from vanishing in a very low tile.
    scroll.viewport = QSizeF(W, std::max(area.height() - 2 * gridPadding, 1.0));
    scroll.cell = QSizeF(columnWidth, cell.height());
    scroll.columnGap = g.gap;
    scroll.rowGap = g.gap;
    scroll.columns = g.columns;
    scroll.count = int(apps.size());
    grid_ = new TileScrollItem(scroll.viewport, environment_, body_);
    grid_->setPos(0, top + gridPadding);
    // Holds its own copy of the app list, so an index keeps its meaning for this grid even if the
    // library changes before the rebuild.
    grid_->setCells(scroll, [this, apps, cell, columnWidth](int index, QGraphicsItem* parent) -> QGraphicsItem* {
        if (index < 0 || index >= apps.size()) return nullptr;
        auto* holder = new ContainerItem(parent);
        QGraphicsItem* button = makeCell(apps[index], cell, holder);
        // Centres the narrower cell in its column: (72.5 - 60) / 2 puts it 6.25 from the column's
        // left edge.
        button->setPos((columnWidth - cell.width()) / 2, 0);
        return holder;
    });
}

QGraphicsItem* FocusShortcuts::makeCell(const QUrl& url, QSizeF cell, QGraphicsItem* parent) {
    const BookmarkItem item = BookmarkItem::of(url, GalleryModule::shortcuts);
    auto* button = new WidgetButtonItem(cell, WidgetButtonStyle{false, true}, environment_, parent);
    button->setAccessibilityLabel(item.title);
    button->setToolTip(item.title);
    // Captures the host reference and the address by value, so the click needs nothing from the
    // tile itself and does nothing once the host is gone.
    button->onClick = [host = switcher_, url] {
        if (auto* h = host.get()) h->open(url);
    };
    const auto& g = geometry_;
    // Takes the same icon size and usable height as the measurement in rebuild(), so the cell
    // height reserved there fits this glyph.
    auto* glyph = new WidgetGlyph(g.icon, g.usableHeight, icons_->icon(item.path), environment_, button->content());
    const double frame = glyph->geometry().frame;
    const QFont font = TextStyles::font(TextStyle::callout);
    const double line = TileLabelItem::lineHeight(font);
    const double stack = frame + labelSpacing + line;
    // Icon and name are centred as one stack: 66 in a cell of 70 starts at y = 2. A stack higher
    // than the cell starts at the top.
    const double y = std::max((cell.height() - stack) / 2, 0.0);
    glyph->setPos((cell.width() - frame) / 2, y);
    TileLabelItem::Look look;
    look.text = item.title;
    look.font = font;
    look.color = primary(environment_.scheme);
    look.alignment = Qt::AlignCenter;
    look.minimumScale = nameMinimumScale;
    auto* name = new TileLabelItem(look, QSizeF(cell.width(), line), button->content());
    name->setPos(0, y + frame + labelSpacing);
    return button;
}

}  // namespace ovinta
