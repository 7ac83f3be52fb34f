/*
 * Builds the Galleri board's tree of graphics items from its context and services, and keeps that
 * tree in step with the selection, the window catalog and the board editor. build() discards the
 * old content and makes one of three forms: the editor's own views, the editor's layout drawn
 * read-only, or a header over a scroll view holding the module grid or the expanded window strip.
 * Smaller changes skip the rebuild and go straight to strip_, which is null when the current
 * content has no strip. Scrolling runs both ways: the scroll view reports its position through
 * showViewport() to the strip, while selection and expansion ask the board's rules for a target
 * that scroll() then moves to.
 */
#include "boards/views/workspace_board.h"

#include "boards/views/board_scroll_item.h"
#include "boards/views/board_surface_item.h"
#include "boards/views/panel_section_item.h"
#include "boards/views/quick_launch.h"
#include "boards/views/tile_label_item.h"
#include "boards/views/window_strip_item.h"
#include "model/gallery_library.h"
#include "panel/continuous_corners.h"
#include "panel/gallery_interaction.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_pointer_surface.h"
#include "runtime/localization.h"
#include "windows/window_catalog.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;
using Rules = WorkspaceBoardRules;

namespace {

// The header's glass button: a translucent capsule with a symbol and a title, large control
// size; a click is a release inside it.
class GlassButtonItem final : public QGraphicsObject {
public:
    static constexpr double height = 32;
    static constexpr double padding = 14;
    static constexpr double spacing = 6;

    GlassButtonItem(const QString& symbol, const QString& title, const QFont& font, ColorScheme scheme,
                    QGraphicsItem* parent)
        : QGraphicsObject(parent), title_(title), font_(font), scheme_(scheme) {
        // Both settings are needed for the handlers below: an item gets hover events only after
        // asking for them, and buttons other than the left one pass through to whatever lies
        // beneath.
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptHoverEvents(true);
        const double side = std::round(font.pointSizeF() * 1.1);
        symbol_ = SymbolIcon::image(symbol, side, withOpacity(primary(scheme), 0.85));
        symbolSide_ = side;
        textWidth_ = std::ceil(SystemFont::width(font, title));
        // The width is fixed here, once, from the measured title. With a 14 unit symbol and a
        // title measuring 50.2, rounded up to 51, it is 28 + 14 + 6 + 51 = 99; the text then
        // starts at 34 and ends at 85, leaving the same 14 units of padding on the right.
        width_ = padding * 2 + side + spacing + textWidth_;
    }

    const QString& title() const { return title_; }
    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }

    QRectF boundingRect() const override { return {0, 0, width_, height}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        QPainter& p = *painter;
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = boundingRect();
        const bool dark = scheme_ == ColorScheme::dark;
        QLinearGradient sheen(r.topLeft(), r.bottomLeft());
        sheen.setColorAt(0, QColor(255, 255, 255, dark ? 46 : 150));
        sheen.setColorAt(1, QColor(255, 255, 255, dark ? 20 : 90));
        const QPainterPath capsule = continuousRoundedRect(r, height / 2);
        p.fillPath(capsule, sheen);
        // Pressed wins over hovered, so the two tints do not add up: 0.14 while pressed, 0.07 for
        // hover alone.
        if (hovered_ || pressed_) p.fillPath(capsule, withOpacity(primary(scheme_), pressed_ ? 0.14 : 0.07));
        p.setPen(QPen(QColor(255, 255, 255, dark ? 60 : 200), 1));
        p.setBrush(Qt::NoBrush);
        // The outline is inset by half its 1 unit pen so that the whole stroke stays inside
        // boundingRect(). The radius shrinks with it, from 16 to 15.5, which keeps the line
        // parallel to the filled edge.
        p.drawPath(continuousRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), height / 2 - 0.5));
        p.drawImage(QRectF(padding, (height - symbolSide_) / 2, symbolSide_, symbolSide_), symbol_);
        p.setFont(font_);
        p.setPen(primary(scheme_));
        // The extra unit of width keeps rounding in the text layout from clipping the last glyph;
        // the text is left aligned, so it does not shift.
        p.drawText(QRectF(padding + symbolSide_ + spacing, 0, textWidth_ + 1, height), Qt::AlignLeft | Qt::AlignVCenter,
                   title_);
    }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent*) override {
        hovered_ = true;
        update();
    }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent*) override {
        hovered_ = false;
        update();
    }
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        pressed_ = true;
        update();
        // Accepting the press makes this item the mouse grabber, so the release arrives here even
        // after the pointer has left the button, and pressed_ is reset.
        e->accept();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        pressed_ = false;
        update();
        // The callback runs last, once the pressed state is cleared and the repaint requested, so
        // this handler has no work left on the button after it.
        if (boundingRect().contains(e->pos())) click();
    }

private:
    QString title_;
    QFont font_;
    ColorScheme scheme_;
    QImage symbol_;
    double symbolSide_ = 0;
    double textWidth_ = 0;
    double width_ = 0;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace

// The order matters: build() at the end reads editing_, surface_, scheme_ and the context, so all
// of them must be set before it. A preview skips the connections and the editor, which leaves it
// with fixed sample state.
WorkspaceBoard::WorkspaceBoard(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, const Context& context,
                               const Services& services, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      host_(&host),
      catalog_(std::move(catalog)),
      context_(context),
      services_(services) {
    // The board draws nothing itself and takes no mouse buttons; its child items do both.
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    editing_ = !context_.preview && host.galleryEditor() != nullptr;
    GallerySurface surface;
    surface.style = context_.style;
    surface.preview = context_.preview;
    surface.opaque = context_.display.reduceTransparency;
    surface.increasedContrast = context_.display.increaseContrast;
    surface.scheme = PanelColorScheme::of(context_.style.finish.scheme).resolve(context_.display.appearance);
    surface_ = surface.plan();
    // The surface plan may demand its own scheme for the content on top of it; without one, the
    // content uses the scheme resolved from the style and the display's appearance.
    scheme_ = surface_.contentScheme.value_or(surface.scheme);
    // Starting from the current index means that a first change which leaves the index alone, such
    // as a hover, does not scroll the board.
    lastIndex_ = context_.preview ? Rules::previewSelection : host.interaction().value().index;

    if (!context_.preview) {
        GalleryInteraction* interaction = &host.interaction();
        connections_.push_back(connect(interaction, &GalleryInteraction::valueChanged, this,
                                       &WorkspaceBoard::selectionChanged));
        if (catalog_) {
            connections_.push_back(connect(catalog_.get(), &WindowCatalog::entriesChanged, this, [this] {
                if (strip_) strip_->refreshEntries();
                // After the strip has read the new entries its tiles may have moved or changed in
                // number, so the visible part is reported again; otherwise the expanded grid would
                // wait for the next scroll.
                showViewport();
            }));
            connections_.push_back(connect(catalog_.get(), &WindowCatalog::imagesChanged, this, [this] {
                if (strip_) strip_->refreshImages();
            }));
        }
    }
    // The editor's layout is drawn again after each of its changes.
    if (BoardEditor* editor = editing_ ? host.galleryEditor() : nullptr) {
        tabs_ = BoardEditSeat::editsTabs(host);
        editorChanges_ = editor->observe([this] {
            followTabs();
            // The editor's own views follow its changes themselves.
            if (!services_.editTools) build();
        });
    }
    build();
}

// QObject would cut these connections too, but only after this class's members are gone. Doing it
// here keeps a late signal from running a slot on a half-destroyed board.
WorkspaceBoard::~WorkspaceBoard() {
    for (const auto& c : connections_) disconnect(c);
}

QRectF WorkspaceBoard::boundingRect() const { return {QPointF(0, 0), context_.metrics.size}; }

void WorkspaceBoard::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

double WorkspaceBoard::scrollOffset() const { return scroll_ ? scroll_->offset() : 0; }

// Reads pointer_, badges_ and scheme_ as they are now. build() therefore has to create the pointer
// surface before any cell or strip asks for its environment.
WidgetEnvironment WorkspaceBoard::environment(const std::optional<WidgetSizing>& sizing) const {
    return WidgetEnvironment::ofBoard(pointer_ ? pointer_->widgetPointer() : nullptr, badges_, context_.display, scheme_,
                                      services_.defaults, sizing);
}

// Can run many times. Each run replaces the whole content, so pointers to items inside it must not
// be kept across a call.
void WorkspaceBoard::build() {
    ContainerItem::retire(content_);
    const auto& m = context_.metrics;
    const auto& style = context_.style;
    content_ = new ContainerItem(this);
    // Everything under content_ is laid out in the unscaled units of contentSize; this one scale
    // takes it to the board's own size, which boundingRect() reports.
    content_->setScale(m.scale);
    // These pointed into the content just retired. The two editing branches return early without
    // making a header or a scroll view, so the pointers must be null by then, and the other
    // methods test for that.
    strip_ = nullptr;
    scroll_ = nullptr;
    edit_ = settings_ = nullptr;
    title_ = hint_ = nullptr;
    cells_.clear();

    new BoardSurfaceItem(m.contentSize, surface_, scheme_, false, content_);
    // Siblings stack in the order they are made, so the surface lies at the back, the pointer
    // surface above it and the body with the cells on top. The pointer surface is switched off in
    // a preview and while editing.
    pointer_ = new WidgetPointerSurface(m.contentSize, !context_.preview && !editing_, content_);

    const double left = style.inset();
    const double top = style.verticalInset();
    const double width = m.contentSize.width() - 2 * left;
    body_ = new ContainerItem(content_);
    body_->setPos(left, top);

    BoardHost* host = host_.get();
    BoardEditor* editor = host ? host->galleryEditor() : nullptr;
    if (editing_ && editor && services_.editTools) {
        services_.editTools(*editor, editSeat(width, m.contentSize.height() - 2 * top), body_);
        // The overlay hangs on the board and not on content_, so the content's scale does not
        // apply to it.
        if (services_.cardInspectorOverlay && !overlay_) overlay_ = services_.cardInspectorOverlay(*editor, this);
        return;
    }
    if (editing_ && editor) {
        // Without the editor's views the board draws the editor's layout read-only between two
        // empty rows.
        const double gridTop = Rules::headerHeight + style.gap() + 1;
        auto* grid = new ContainerItem(body_);
        // The same origin as the grid of the normal board when it is not scrolled: header height
        // plus gap is where the scroll view starts there, and the extra 1 on both axes is the
        // margin inside it.
        grid->setPos(1, gridTop);
        grid->setScale(m.gridScale);
        const auto& layout = editor->layout();
        buildGrid(grid, layout, int(layout.windowRow()));
        // Made once and kept over every rebuilt content, so a control being dragged in it survives.
        if (services_.cardInspectorOverlay && !overlay_) overlay_ = services_.cardInspectorOverlay(*editor, this);
        return;
    }

    buildHeader(body_, width);
    const double scrollTop = Rules::headerHeight + style.gap();
    // What remains below the header. With a content height of 600, a vertical inset of 20, a
    // header of 40 and a gap of 10, scrollTop is 50 and the scroll view gets 600 - 40 - 50 = 510.
    const double scrollHeight = m.contentSize.height() - 2 * top - scrollTop;
    scroll_ = new BoardScrollItem(QSizeF(width, scrollHeight), body_);
    scroll_->setPos(0, scrollTop);
    // Made without a parent: it is filled first, then handed to the scroll view together with the
    // height that the filling determined.
    auto* group = new ContainerItem();
    double contentHeight = 0;
    if (expanded_) {
        // One unit is left free on each side. At a width of 760 the strip is 758 wide and sits at
        // 1; a strip 900 tall gives a content height of 902.
        strip_ = makeStrip(group, width - 2, 0, true);
        strip_->setPos(1, 1);
        contentHeight = strip_->size().height() + 2;
    } else {
        auto* grid = new ContainerItem(group);
        grid->setPos(1, 1);
        buildGrid(grid, m.arrangement, std::nullopt);
        contentHeight = m.grid.height() + 2;
    }
    scroll_->setContent(group, contentHeight);
    scroll_->onScrolled = [this] { showViewport(); };
    // The first report has to be made by hand, since onScrolled was set only after the content. It
    // does nothing for the module grid, as showViewport() returns unless the board is expanded.
    showViewport();
}

void WorkspaceBoard::buildHeader(QGraphicsItem* parent, double width) {
    const auto& style = context_.style;
    TileLabelItem::Look title;
    title.text = L(Rules::title());
    title.font = SystemFont::font(Rules::titleSize, SystemFont::Weight::semibold);
    title.color = primary(scheme_);
    const double titleWidth = std::ceil(TileLabelItem::idealWidth(title));
    title_ = new TileLabelItem(title, QSizeF(titleWidth, Rules::headerHeight), parent);
    title_->setPos(Rules::headerPadding, 0);

    double right = width - Rules::headerPadding;
    // Places items from right to left, each centred in the header's height, so the order of the
    // calls below is the order on screen: settings at the far right, then edit, then the hint.
    // With right at 750, a button 100 wide lands at 650, and with a spacing of 8 the next item
    // ends at 642.
    auto place = [&](QGraphicsObject* item) {
        const QRectF r = item->boundingRect();
        right -= r.width();
        item->setPos(right, (Rules::headerHeight - r.height()) / 2);
        right -= Rules::headerSpacing;
    };
    // The click handlers capture this reference instead of the board and look the host up at the
    // time of the click, so a click after the host has gone does nothing.
    BoardHostRef ref = host_;
    if (style.showSettings()) {
        auto* b = new GlassButtonItem(QStringLiteral("slider.horizontal.3"), L(QStringLiteral("Tilpass")),
                                      SystemFont::font(Rules::settingsFontSize(style), SystemFont::Weight::medium),
                                      scheme_, parent);
        b->onClick = [ref] {
            if (BoardHost* h = ref.get()) h->showGallerySettings();
        };
        settings_ = b;
        place(b);
    }
    if (!context_.preview) {
        auto* b = new GlassButtonItem(QStringLiteral("pencil"), L(QStringLiteral("Rediger")),
                                      TextStyles::font(TextStyle::body, SystemFont::Weight::medium), scheme_, parent);
        b->setToolTip(L(QStringLiteral("Rediger Galleri")));
        b->onClick = [ref] {
            if (BoardHost* h = ref.get()) h->editGallery(false);
        };
        edit_ = b;
        place(b);
    }
    if (style.showShortcuts) {
        TileLabelItem::Look hint;
        hint.text = L(Rules::shortcutsHint());
        hint.font = TextStyles::font(TextStyle::body);
        hint.color = secondary(scheme_);
        const double w = std::ceil(TileLabelItem::idealWidth(hint));
        hint_ = new TileLabelItem(hint, QSizeF(w, Rules::headerHeight), parent);
        place(hint_);
    }
}

WindowStripItem* WorkspaceBoard::makeStrip(QGraphicsItem* parent, double width, double height, bool expanded) {
    BoardHost* host = host_.get();
    WindowStripItem::Context c;
    c.style = context_.style;
    c.metrics = context_.metrics;
    c.radius = radius();
    c.preview = context_.preview;
    c.editing = editing_;
    c.navigation = context_.navigation;
    c.increaseContrast = context_.display.increaseContrast;
    c.scheme = scheme_;
    if (host) {
        const auto& config = host->library().config();
        c.format = config.windowLabel();
        // Images need both the user's setting and the library's screen permission; either one
        // being false turns them off.
        c.showImages = config.thumbnails && host->library().screenAllowed();
    }
    c.quit = context_.quit;
    c.stripEnvironment = context_.strip;
    c.widgets = environment(std::nullopt);
    c.workspace = services_.modules.workspace;
    c.toEvent = context_.toEvent;
    auto* strip = new WindowStripItem(*host, catalog_, c, width, height, expanded, parent);
    // Expanding rebuilds the content, which replaces the very strip that made this call.
    strip->onExpand = [this](bool e) { setExpanded(e); };
    // A new strip is given the badges the board remembers. The quit settings and strip environment
    // reach it through the context above, which the board's setters keep current, so a rebuild
    // loses none of them.
    strip->setBadges(badges_);
    return strip;
}

// cells_ gets one entry per tile, in the order of the arrangement, so an index means the same in
// both. The entry is null for the window strip and for a section without a view.
void WorkspaceBoard::buildGrid(QGraphicsItem* parent, const GalleryArrangement& arrangement,
                               std::optional<int> windowRow) {
    if (!host_.get()) return;
    for (const auto& tile : arrangement.tiles) {
        const QRectF r = context_.metrics.grid.rect(tile, windowRow);
        QGraphicsObject* module = nullptr;
        QGraphicsObject* cell = buildCell(tile, r.size(), parent, &module);
        if (cell) cell->setPos(r.topLeft());
        cells_.push_back(module);
    }
}

// The returned item is the whole cell; `content`, if given, receives the view inside the section
// and is left untouched when there is none. A windows tile also becomes the board's strip_.
QGraphicsObject* WorkspaceBoard::buildCell(const GalleryArrangement::Tile& tile, QSizeF size, QGraphicsItem* parent,
                                           QGraphicsObject** content) {
    BoardHost* host = host_.get();
    if (!host) return nullptr;
    const auto& m = context_.metrics;
    const double pad = Rules::tilePadding;
    if (tile.id.isWindows()) {
        strip_ = makeStrip(parent, size.width(), size.height(), false);
        return strip_;
    }
    const auto module = tile.module();
    auto* section = new PanelSectionItem(size, radius(), scheme_, parent);
    // The editor's own grid makes its cards take the drops.
    if (BoardEditor* editor = editing_ && !services_.editTools ? host->galleryEditor() : nullptr;
        editor && services_.cardFileDrop)
        services_.cardFileDrop(*editor, tile.id, radius(), section, size);
    const WidgetEnvironment env = environment(tile.sizing);
    // Comes before the catalog check because this view does not need the catalog. A shortcuts tile
    // that has a card goes on to ModuleView instead.
    if (module == GalleryModule::shortcuts && !tile.card) {
        auto icons = std::make_shared<FileIconCache>(services_.modules.workspace);
        // Padded at the sides but not above and below: with a padding of 10, a 300 by 80 tile
        // gives 280 by 80 here, while ModuleView gets 280 by 60. The max() keeps a tile narrower
        // than its padding from getting a negative size.
        auto* q = new QuickLaunch(*host, host->library(), m.shortcutHeight - Rules::shortcutIconMargin, env, icons,
                                  QSizeF(std::max(size.width() - 2 * pad, 0.0), size.height()), section);
        q->setPos(pad, 0);
        if (content) *content = q;
        return section;
    }
    // Without a catalog or a known module the empty section is still returned, so the tile keeps
    // its place in the grid.
    if (!catalog_ || !module) return section;
    auto* v = new ModuleView(*module, *host, host->library(), *catalog_, context_.preview, false, tile, env,
                             services_.modules,
                             QSizeF(std::max(size.width() - 2 * pad, 0.0), std::max(size.height() - 2 * pad, 0.0)),
                             section);
    v->setPos(pad, pad);
    if (content) *content = v;
    return section;
}

BoardEditSeat WorkspaceBoard::editSeat(double width, double height) {
    const auto& m = context_.metrics;
    BoardEditSeat seat;
    seat.size = QSizeF(width, height);
    seat.grid = m.grid;
    seat.gridScale = m.gridScale;
    seat.gap = context_.style.gap();
    seat.radius = radius();
    seat.scheme = scheme_;
    seat.increaseContrast = context_.display.increaseContrast;
    seat.reduceMotion = context_.display.reduceMotion;
    // The editor's views may call this after the board is gone; the guarded pointer then yields no
    // cell instead of reaching a deleted board.
    QPointer<WorkspaceBoard> self(this);
    seat.content = [self](const GalleryArrangement::Tile& tile, QSizeF size, QGraphicsItem* parent) {
        return self ? self->buildCell(tile, size, parent) : nullptr;
    };
    seat.finish = BoardEditSeat::finishing(host_);
    return seat;
}

void WorkspaceBoard::followTabs() {
    if (BoardHost* host = host_.get(); host && catalog_) BoardEditSeat::followTabs(*host, *catalog_, tabs_);
}

// expanded_ must change before build(), which picks the content by it, and the scroll must follow
// build(), which makes the new scroll view and strip. The early return avoids a needless rebuild
// that would also drop the scroll position.
void WorkspaceBoard::setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    build();
    if (auto s = Rules::afterExpanding(expanded_, context_.preview ? Rules::previewSelection : lastIndex_)) scroll(*s);
}

void WorkspaceBoard::selectionChanged() {
    BoardHost* host = host_.get();
    if (!host) return;
    const GallerySelection selection = host->interaction().value();
    if (services_.stripEnvironment) setStripEnvironment(services_.stripEnvironment());
    if (strip_) strip_->setSelection(selection);
    // The strip has already taken the new selection, including a changed hover; scrolling is
    // considered only when the index moves. From 3 to 3 with another tile hovered nothing scrolls,
    // while from 3 to 4 the rules are asked, and lastIndex_ becomes 4 even if they answer no.
    if (selection.index == lastIndex_) return;
    lastIndex_ = selection.index;
    if (auto s = Rules::afterSelection(context_.preview, selection.hovered.has_value(), expanded_, selection.index))
        scroll(*s);
}

// Does nothing while editing, when there is no scroll view. A tile target counts only when
// expanded, since tile frames exist in the expanded grid alone.
void WorkspaceBoard::scroll(const Rules::Scroll& to) {
    if (!scroll_ || !strip_) return;
    // Scroll content coordinates: the group's origin.
    const QPointF origin = strip_->mapToItem(scroll_->contentItem(), QPointF(0, 0));
    if (to.target == Rules::Scroll::Target::strip) {
        scroll_->scrollTo(QRectF(origin, strip_->size()), to.anchorTop);
        return;
    }
    if (!expanded_) return;
    scroll_->scrollTo(strip_->tileFrame(to.index).translated(origin), false);
}

void WorkspaceBoard::showViewport() {
    if (!scroll_ || !strip_ || !expanded_) return;
    const QPointF origin = strip_->mapToItem(scroll_->contentItem(), QPointF(0, 0));
    // Turns the visible part from scroll content coordinates into the strip's own: with the strip
    // at (1, 1), a visible top of 300 becomes 299.
    strip_->setViewport(scroll_->visibleRect().translated(-origin));
}

// This setter and the two below store the value before passing it on, so it is kept when there is
// no strip and reaches the next one that is built.
void WorkspaceBoard::setBadges(const AppBadges& badges) {
    badges_ = badges;
    if (strip_) strip_->setBadges(badges);
}

void WorkspaceBoard::setQuitSettings(const QuitHover::Settings& settings) {
    context_.quit = settings;
    if (strip_) strip_->setQuitSettings(settings);
}

void WorkspaceBoard::setStripEnvironment(const NavigableStrip::Environment& environment) {
    context_.strip = environment;
    if (strip_) strip_->setStripEnvironment(environment);
}

}  // namespace ovinta
