/*
 * Fills a board tile with one kind of content, chosen by rules_.content(). The constructor fixes
 * the rules, connects the signals that kind depends on and calls rebuild(), which retires the old
 * body and has buildList(), buildMusic() or a BookmarkCard fill a new one. buildList() takes its
 * rows from the rules and hands the area under the header to buildRows() or buildEmpty(). The
 * built items hang under body_, and the pointers to them are cleared together with it. Click
 * callbacks go through guarded references, so they do nothing once the view or the host is gone.
 */
#include "boards/views/module_view.h"

#include "boards/views/bookmark_card.h"
#include "boards/views/list_row.h"
#include "boards/views/music_placeholder_item.h"
#include "boards/views/quit_app_rows.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_header_item.h"
#include "boards/views/tile_label_item.h"
#include "boards/views/tile_scroll_item.h"
#include "model/gallery_library.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_button_item.h"
#include "runtime/localization.h"
#include "windows/window_catalog.h"

#include <algorithm>

namespace ovinta {

using panel_colors::accent;
using panel_colors::primary;
using panel_colors::secondary;

namespace {
constexpr double emptySymbol = 22;
// Added on both sides of the text's width but only once to its height: a text 100 wide and 18 high
// gets a button of 116 by 26.
constexpr double emptyButtonPadding = 8;
constexpr double emptyInset = 8;
}  // namespace

ModuleView::ModuleView(GalleryModule module, BoardHost& switcher, GalleryLibrary& library, WindowCatalog& catalog,
                       bool preview, bool compact, std::optional<GalleryArrangement::Tile> tile,
                       const WidgetEnvironment& environment, const Services& services, QSizeF size,
                       QGraphicsItem* parent)
    : QGraphicsObject(parent),
      switcher_(&switcher),
      library_(&library),
      catalog_(&catalog),
      environment_(environment),
      services_(services),
      size_(size),
      icons_(std::make_shared<FileIconCache>(services.workspace)) {
    // paint() is empty, so Qt can skip this item and draw only its children.
    setFlag(ItemHasNoContents);
    // The view takes no presses itself; the buttons inside it handle their own.
    setAcceptedMouseButtons(Qt::NoButton);
    rules_.module = module;
    rules_.tile = std::move(tile);
    rules_.sizing = environment.widgetSizing;
    rules_.preview = preview;
    rules_.compact = compact;
    rules_.zoom = environment.focusContentZoom;
    // rules_ is filled before this point because content() chooses from it, and that choice
    // decides which signals lead to a rebuild.
    switch (rules_.content()) {
    case ModuleTile::Content::bookmarkCard: break;  // the card follows the library itself
    case ModuleTile::Content::music:
        // Configuration and host changes both go through followMusicRole(), so the music widget
        // stays as it is unless its role has flipped.
        connect(&library, &GalleryLibrary::configChanged, this, &ModuleView::followMusicRole);
        hostChanges_ = switcher.observe([self = QPointer<ModuleView>(this)] {
            if (self) self->followMusicRole();
        });
        break;
    case ModuleTile::Content::list:
        // A list of a module other than these three gets no connection here, so it is built again
        // only when rebuild() is called from outside.
        if (module == GalleryModule::files) connect(&library, &GalleryLibrary::configChanged, this, &ModuleView::rebuild);
        if (module == GalleryModule::conversations || module == GalleryModule::tabs)
            connect(&catalog, &WindowCatalog::entriesChanged, this, &ModuleView::rebuild);
        break;
    }
    // Comes last, since it reads the rules, the services and the icon cache set up above.
    rebuild();
}

ModuleView::~ModuleView() = default;

void ModuleView::rebuild() {
    // body_ is still null on the first run. The pointers into the old body are cleared right after
    // it is retired, because each kind of content sets only some of them and the accessors must
    // not return items of an earlier build.
    ContainerItem::retire(body_);
    body_ = new ContainerItem(this);
    card_ = nullptr;
    header_ = nullptr;
    rows_ = nullptr;
    quitRows_ = nullptr;
    empty_ = nullptr;
    emptyText_ = nullptr;
    emptyButton_ = nullptr;
    music_ = nullptr;
    musicPrimary_.reset();
    list_ = {};
    rowHeight_ = 0;
    switch (rules_.content()) {
    case ModuleTile::Content::bookmarkCard: {
        // The card takes the library by reference, so without one the tile keeps an empty body.
        if (!library_) return;
        auto host = switcher_;
        // The tile and its card are dereferenced unchecked, which relies on content() answering
        // bookmarkCard only for a tile that has a card. The open callback copies the host
        // reference and does not need the view.
        card_ = new BookmarkCard(
            rules_.module, *rules_.tile->card, *library_, rules_.compact,
            [host](const QUrl& url) {
                if (auto* h = host.get()) h->open(url);
            },
            [self = QPointer<ModuleView>(this)] {
                if (self) self->edit();
            },
            environment_, icons_, size_, body_);
        return;
    }
    case ModuleTile::Content::music: buildMusic(body_); return;
    case ModuleTile::Content::list: buildList(body_); return;
    }
}

void ModuleView::edit() {
    if (rules_.preview) return;
    auto* host = switcher_.get();
    if (!host) return;
    host->editGallery(rules_.compact);
    // The host is asked for again because opening the editor may have ended its use. The editor is
    // then pointed at this tile by its id, which a view made without a tile doesn't have.
    if (auto* again = switcher_.get())
        if (BoardEditor* editor = again->galleryEditor(); editor && rules_.tile) editor->configure(rules_.tile->id);
}

void ModuleView::add() {
    auto* host = switcher_.get();
    if (!host) return;
    host->showGallerySettings();
    // Asked for again after the settings are shown, for the same reason as in edit(). The new
    // entry goes to the files module whatever this tile's module is, as the add buttons are meant
    // for the file list.
    if (auto* again = switcher_.get()) again->library().add(GalleryModule::files);
}

void ModuleView::buildList(QGraphicsObject* body) {
    const BoardHost* host = switcher_.get();
    const GalleryConfiguration config = library_ ? library_->config() : GalleryConfiguration();
    const std::vector<GalleryEntry> none;
    // A library, catalog or host that is gone is replaced by an empty value, so the rules still
    // give a list and the tile ends up with its empty state or none.
    list_ = rules_.list(config, catalog_ ? catalog_->entries() : none, host ? host->apps() : ModuleTile::Apps());
    double y = 0;
    if (rules_.showsHeader()) {
        TileHeaderItem::Look look;
        look.title = displayTitle(rules_.module);
        if (rules_.compact) {
            look.symbol = symbol(rules_.module);
            look.style = TextStyle::headline;
            look.minimumScale = ModuleTile::compactTitleMinimumScale;
        } else {
            look.style = TextStyle::title3;
            look.weight = SystemFont::Weight::semibold;
        }
        if (rules_.addsFiles())
            look.button = TileHeaderItem::Button{QStringLiteral("plus"), rules_.addTitle(),
                                                 [self = QPointer<ModuleView>(this)] {
                                                     if (self) self->add();
                                                 }};
        header_ = new TileHeaderItem(look, size_.width(), environment_, body);
        // Without a header y stays 0 and the list gets the full height.
        y = TileHeaderItem::height(look) + rules_.stackSpacing();
    }
    // A header taller than the tile leaves a height of 0, not a negative one: 100 high with y at
    // 30 gives 70, with y at 120 gives 0.
    const QRectF area(0, y, size_.width(), std::max(size_.height() - y, 0.0));
    // Quit rows count as content even when list_.rows is empty, as they bring their own rows. With
    // neither rows nor an empty state, only the header shows.
    if (list_.quitRows || !list_.rows.empty()) buildRows(body, area);
    else if (list_.empty) buildEmpty(body, area, *list_.empty);
}

void ModuleView::buildRows(QGraphicsObject* body, const QRectF& area) {
    // Must be set before setCells(), whose callback reads it for the size and the icon of each
    // row.
    rowHeight_ = rules_.rowHeight(area.height());
    rows_ = new TileScrollItem(area.size(), environment_, body);
    rows_->setPos(area.topLeft());
    TileScroll scroll;
    scroll.viewport = area.size();
    scroll.cell = QSizeF(area.width(), rowHeight_);
    scroll.rowGap = rules_.rowGap();
    scroll.snaps = rules_.fitted();
    if (list_.quitRows) {
        if (auto* host = switcher_.get()) {
            // The quit rows describe their own scrolling, so only the row gap is used from the
            // scroll set up above. If the host is gone, the scroll item stays without content.
            quitRows_ = new QuitAppRows(*host, rules_.preview, rowHeight_, area.width(), scroll.rowGap, environment_,
                                        services_.workspace);
            rows_->setContent(quitRows_, quitRows_->scroll(area.size()));
        }
        return;
    }
    scroll.count = int(list_.rows.size());
    // The callback reads list_ and rowHeight_ whenever the scroll item asks for a cell, so both
    // have to stay unchanged for as long as rows_ is in use; rebuild() therefore retires the body
    // before it resets them.
    rows_->setCells(scroll, [this, width = area.width()](int index, QGraphicsItem* parent) -> QGraphicsItem* {
        const ModuleTile::Row& source = list_.rows[std::size_t(index)];
        ListRow row;
        row.title = source.title;
        row.help = source.help;
        row.hasIcon = !source.icon.isNull() || !source.iconPath.isEmpty();
        // A ready image wins; the cache is asked for the path's icon only when there is none.
        // hasIcon follows the source, so it is true for a path even if the cache returns a null
        // image.
        row.icon = source.icon.isNull() && !source.iconPath.isEmpty() ? icons_->icon(source.iconPath) : source.icon;
        row.size = QSizeF(width, rowHeight_);
        row.iconSide = rules_.rowIcon(rowHeight_);
        row.padding = rules_.rowPadding();
        row.spacing = ModuleTile::rowSpacing;
        WidgetButtonItem* button = row.make(environment_, parent);
        // The action is copied because source refers into list_, which rebuild() replaces.
        button->onClick = [host = switcher_, action = source.action] {
            if (auto* h = host.get()) action.perform(*h);
        };
        return button;
    });
}

void ModuleView::buildEmpty(QGraphicsObject* body, const QRectF& area, const ModuleTile::Empty& empty) {
    auto* group = new ContainerItem(body);
    group->setPos(area.topLeft());
    empty_ = group;
    TileLabelItem::Look look;
    look.text = empty.text;
    look.alignment = Qt::AlignCenter;
    look.lines = 2;
    if (empty.adds) {
        look.font = TextStyles::font(TextStyle::body);
        look.color = accent(environment_.scheme);
    } else {
        look.font = TextStyles::font(TextStyle::callout);
        look.color = secondary(environment_.scheme);
    }
    const double line = TileLabelItem::lineHeight(look.font);
    const double width = std::max(area.width() - 2 * emptyInset, 0.0);
    // Measured once to know how many lines the text takes.
    const TileLabelItem measure(look, QSizeF(width, 2 * line));
    const double textWidth = std::min(measure.textRect().width(), width);
    const double textHeight = line * double(measure.shownLines().size());
    const double blockHeight = emptySymbol + ModuleTile::emptySpacing + textHeight + (empty.adds ? emptyButtonPadding : 0);
    // Symbol, gap and text are centred as one block. A block taller than the area starts at the
    // top edge.
    const double top = std::max((area.height() - blockHeight) / 2, 0.0);
    auto* symbolItem = new SymbolItem(symbol(rules_.module), emptySymbol, secondary(environment_.scheme), group);
    symbolItem->setPos((area.width() - emptySymbol) / 2, top);
    const double textTop = top + emptySymbol + ModuleTile::emptySpacing;
    if (empty.adds) {
        // Since textWidth is at most the area less 16, the cap matters only in areas narrower than
        // 16: at 200 wide the widest frame is 184 + 16 = 200, at 10 wide the text is 0 and the
        // frame 10.
        const QSizeF frame(std::min(textWidth + 2 * emptyButtonPadding, area.width()), textHeight + emptyButtonPadding);
        emptyButton_ = new WidgetButtonItem(frame, WidgetButtonStyle{}, environment_, group);
        emptyButton_->setPos((area.width() - frame.width()) / 2, textTop);
        emptyButton_->setAccessibilityLabel(empty.text);
        emptyButton_->onClick = [self = QPointer<ModuleView>(this)] {
            if (self) self->add();
        };
        // The label lies in the button's content and fills the frame, so the text is part of what
        // is clicked.
        emptyText_ = new TileLabelItem(look, frame, emptyButton_->content());
    } else {
        emptyText_ = new TileLabelItem(look, QSizeF(width, textHeight), group);
        emptyText_->setPos(emptyInset, textTop);
    }
}

bool ModuleView::primaryNow() const {
    auto* host = switcher_.get();
    const GalleryConfiguration config = library_ ? library_->config() : GalleryConfiguration();
    // The editor is passed along because the layout in force can depend on it as well as on the
    // saved configuration; without a host there is none.
    const BoardEditor* editor = host ? host->galleryEditor() : nullptr;
    return rules_.isPrimaryMusic(ModuleTile::layoutInForce(config, editor, rules_.compact));
}

void ModuleView::buildMusic(QGraphicsObject* body) {
    const bool primary = primaryNow();
    // Kept as the role this widget was built for; followMusicRole() compares against it.
    musicPrimary_ = primary;
    MusicWidgetRequest request;
    request.switcher = switcher_;
    request.library = library_;
    request.preview = rules_.preview;
    // A tile that is not the primary one mirrors the primary music tile.
    request.mirror = !primary;
    request.settings = false;
    request.environment = environment_;
    request.environment.cardArtwork = rules_.cardArtwork();
    request.environment.cardProgress = rules_.cardProgress();
    request.size = size_;
    if (services_.musicWidget) music_ = services_.musicWidget(request, body);
    // Covers both an empty factory and a factory that returns null.
    if (!music_) music_ = new MusicPlaceholderItem(size_, request.environment, request.mirror, body);
}

void ModuleView::followMusicRole() {
    if (rules_.content() != ModuleTile::Content::music) return;
    // An unset role differs from both true and false, so it also leads to a rebuild.
    if (musicPrimary_ != primaryNow()) rebuild();
}

}  // namespace ovinta
