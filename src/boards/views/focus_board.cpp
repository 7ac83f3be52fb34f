/*
 * Builds the board once, in the constructor: a common backing if the style is unified, the pointer
 * surface, the tiles or the editor's tools, and then the row. When edited with tools, the board
 * hands them a seat whose content callback builds a tile on request; otherwise buildTiles places
 * them itself. Both ways meet in buildTile, which makes a tile's surface and its clipped, zoomed
 * content. The host can go away during the board's life, so it is fetched from its reference and
 * checked before use.
 */
#include "boards/views/focus_board.h"

#include "boards/focus_board_rules.h"
#include "boards/file_icon_cache.h"
#include "boards/views/board_surface_item.h"
#include "boards/views/focus_shortcuts.h"
#include "boards/views/panel_section_item.h"
#include "model/gallery_library.h"
#include "panel/continuous_corners.h"
#include "panel/gallery_surface.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/container_item.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_pointer_surface.h"
#include "runtime/localization.h"
#include "windows/window_catalog.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

namespace ovinta {

using Rules = FocusBoardRules;

namespace {

// Holds a tile's content inside the tile's continuous corners.
class TileClipItem final : public QGraphicsObject {
public:
    TileClipItem(QSizeF size, double radius, QGraphicsItem* parent)
        : QGraphicsObject(parent), shape_(continuousRoundedRect(QRectF(QPointF(0, 0), size), radius)) {
        setFlag(ItemHasNoContents);
        // The shape is the clip path: descendants neither paint nor take the mouse outside the
        // rounded corners.
        setFlag(ItemClipsChildrenToShape);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return shape_.boundingRect(); }
    QPainterPath shape() const override { return shape_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QPainterPath shape_;
};

// The board's menu in the panel's scheme.
QMenu* menuIn(ColorScheme scheme, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // The menu deletes itself when it closes, so a pointer to it holds only until then.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The style sheet draws the rounded panel itself; translucency lets the corners show what lies
    // behind, and the window flags leave out the system's frame and shadow.
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    const bool dark = scheme == ColorScheme::dark;
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 7px; padding: 4px;"
                                       " font-size: 13px; color: %3; }"
                                       "QMenu::item { padding: 4px 18px 4px 8px; border-radius: 4px; }"
                                       "QMenu::item:selected { background: #2a6df4; color: white; }"
                                       "QMenu::icon { padding-left: 6px; }")
                            .arg(dark ? QStringLiteral("rgba(40, 40, 44, 240)") : QStringLiteral("rgba(250, 250, 252, 240)"),
                                 dark ? QStringLiteral("rgba(255, 255, 255, 40)") : QStringLiteral("rgba(0, 0, 0, 40)"),
                                 dark ? QStringLiteral("#f2f2f5") : QStringLiteral("#1d1d21")));
    return menu;
}

}  // namespace

FocusBoard::FocusBoard(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, Context context, Services services,
                       QGraphicsItem* parent)
    : QGraphicsObject(parent),
      host_(&host),
      catalog_(std::move(catalog)),
      context_(std::move(context)),
      services_(std::move(services)) {
    // No "no contents" flag: the board's whole frame answers the right click.
    setAcceptedMouseButtons(Qt::NoButton);
    // Settled before build, which reads it. A preview is not edited even when the host has an
    // editor open.
    editing_ = !context_.preview && host.galleryEditor() != nullptr;
    // Resolved before build as well, since the surfaces, the tiles' environments and the edit seat
    // all take this scheme.
    scheme_ = PanelColorScheme::of(context_.style.finish.scheme).resolve(context_.display.appearance);
    build();
}

FocusBoard::~FocusBoard() {
    // The menu belongs to the window it was opened in, not to the board, so it would stay open
    // after the board is gone.
    if (menu_) menu_->close();
}

QRectF FocusBoard::boundingRect() const { return {QPointF(0, 0), context_.metrics.size}; }

void FocusBoard::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

WidgetEnvironment FocusBoard::environment(const std::optional<WidgetSizing>& sizing, double zoom) const {
    // Uses the pointer and badges as they stand at the call, so the pointer surface has to exist
    // before a tile is built.
    return WidgetEnvironment::ofBoard(pointer_ ? pointer_->widgetPointer() : nullptr, badges_, context_.display, scheme_,
                                      services_.defaults, sizing, zoom);
}

void FocusBoard::build() {
    const auto& m = context_.metrics;
    const auto& style = context_.style;
    if (style.focus().unified) {
        GallerySurface surface;
        surface.style = Rules::backing(style);
        surface.preview = true;
        surface.opaque = context_.display.reduceTransparency;
        surface.increasedContrast = context_.display.increaseContrast;
        surface.scheme = scheme_;
        common_ = new BoardSurfaceItem(m.size, surface.plan(), scheme_, false, this);
    }
    // The flag is true only for a live board, neither a preview nor being edited. The surface
    // comes before the tiles because environment() hands its pointer to them.
    pointer_ = new WidgetPointerSurface(m.size, !context_.preview && !editing_, this);

    BoardHost* host = host_.get();
    BoardEditor* editor = editing_ && host ? host->galleryEditor() : nullptr;
    if (editor && services_.editTools) {
        tools_ = services_.editTools(*editor, editSeat(*editor), this);
        // Tab reading follows the edited layout.
        tabs_ = BoardEditSeat::editsTabs(*host);
        // The callback captures the board itself, so the observation must not last longer than the
        // board.
        editorChanges_ = editor->observe([this] { followTabs(); });
    } else {
        // Until the editor's tools exist, its layout is drawn as it stands.
        const FocusContentSize base =
            editor ? editor->contentSize().value_or(style.focus().contentSize()) : style.focus().contentSize();
        buildTiles(editor ? editor->layout() : m.layout, base);
    }

    FocusRow::Context row;
    row.plan = context_.row;
    row.style = style;
    row.metrics = m;
    row.compact = context_.compact;
    row.preview = context_.preview;
    row.toEvent = context_.toEvent;
    row.stripEnvironment = services_.stripEnvironment;
    // Made after the tiles, so by default it stacks above them. Without a host there is no row,
    // which is why the setters below check for it.
    if (host) row_ = new FocusRow(*host, catalog_, std::move(row), this);
    if (editor && services_.cardInspectorOverlay) services_.cardInspectorOverlay(*editor, this);
}

SurfacePlan FocusBoard::tilePlan() const {
    // In a unified board the tiles stand on the common backing; buildTile gives them section items
    // and does not use the plan.
    if (context_.style.focus().unified) return {};
    GallerySurface surface;
    surface.style = Rules::moduleStyle(context_.style);
    surface.preview = true;
    surface.opaque = context_.display.reduceTransparency;
    surface.increasedContrast = context_.display.increaseContrast;
    surface.scheme = scheme_;
    return surface.plan();
}

FocusBoard::BuiltTile FocusBoard::buildTile(const GalleryArrangement::Tile& tile, QSizeF size, double zoom,
                                            const SurfacePlan& plan, const std::shared_ptr<FileIconCache>& icons,
                                            QGraphicsItem* holder) {
    BuiltTile built;
    BoardHost* host = host_.get();
    const auto module = tile.module();
    // The result is then empty, with neither surface nor cell. Further down, a missing catalog can
    // also leave a tile with a surface but no cell.
    if (!host || !module) return built;
    const double r = context_.style.sectionRadius();
    if (context_.style.focus().unified) built.surface = new PanelSectionItem(size, r, scheme_, holder);
    else built.surface = new BoardSurfaceItem(size, plan, scheme_, true, holder);
    // Added after the surface, so the content is drawn over it.
    auto* clip = new TileClipItem(size, r, holder);
    auto* zoomed = new ContainerItem(clip);
    // The inset is in the tile's coordinates and is not zoomed, while the content inside is: at
    // zoom 1.5 a cell 100 wide covers 150 of the tile. That is why the area is worked out from the
    // zoom too.
    zoomed->setPos(Rules::inset(r), Rules::inset(r));
    zoomed->setScale(zoom);
    const QSizeF area = Rules::contentArea(size, r, zoom);
    const WidgetEnvironment env = environment(tile.sizing, zoom);
    // Only a shortcuts tile without a card takes this form; one with a card goes through
    // ModuleView like the other modules.
    if (*module == GalleryModule::shortcuts && !tile.card) {
        built.cell = new FocusShortcuts(*host, host->library(), env, icons, area, zoomed);
    } else if (catalog_) {
        built.cell = new ModuleView(*module, *host, host->library(), *catalog_, context_.preview, true, tile, env,
                                    services_.modules, area, zoomed);
    }
    return built;
}

void FocusBoard::buildTiles(const GalleryArrangement& layout, const FocusContentSize& base) {
    if (!host_.get()) return;
    const auto& m = context_.metrics;
    const SurfacePlan plan = tilePlan();
    // One cache serves all tiles of this build, so they share the icons they look up.
    auto icons = std::make_shared<FileIconCache>(services_.modules.workspace);
    for (const auto& tile : layout.tiles) {
        // Skipped tiles still add an entry to each list, which keeps surfaces_, cells_ and zooms_
        // in step with the layout's tiles: index 3 means the same tile in all of them.
        if (tile.id.isWindows() || !tile.module()) {
            // The centre row stands in the window tile's place.
            surfaces_.push_back(nullptr);
            cells_.push_back(nullptr);
            zooms_.push_back(0);
            continue;
        }
        const QRectF frame = m.frame(tile);
        const double s = m.grid.scale;
        auto* holder = new ContainerItem(this);
        holder->setPos(frame.topLeft());
        holder->setScale(s);
        const double zoom = Rules::zoom(tile, base);
        zooms_.push_back(zoom);
        // The tile is built at its unscaled size and the holder scales it up again: a frame 300
        // wide at scale 1.5 is built 200 wide and shows as 300.
        const BuiltTile built = buildTile(tile, frame.size() / s, zoom, plan, icons, holder);
        surfaces_.push_back(built.surface);
        cells_.push_back(built.cell);
    }
}

BoardEditSeat FocusBoard::editSeat(BoardEditor& editor) {
    const auto& m = context_.metrics;
    BoardEditSeat seat;
    seat.size = m.size;
    seat.grid = m.grid;
    seat.gridScale = m.grid.scale;
    seat.chromeScale = m.chromeScale;
    seat.radius = context_.style.sectionRadius();
    seat.scheme = scheme_;
    seat.increaseContrast = context_.display.increaseContrast;
    seat.reduceMotion = context_.display.reduceMotion;
    auto icons = std::make_shared<FileIconCache>(services_.modules.workspace);
    QPointer<FocusBoard> self(this);
    BoardEditor* edited = &editor;
    // The callback can be called long after this method returns. The weak pointer covers a board
    // that has gone, the captured cache is shared by all calls, and the editor has to be alive
    // whenever it is called.
    seat.content = [self, edited, icons](const GalleryArrangement::Tile& tile, QSizeF size,
                                         QGraphicsItem* parent) -> QGraphicsObject* {
        if (!self || tile.id.isWindows()) return nullptr;
        // Unlike in buildTiles, the holder gets no position or scale here, and the tile is not
        // entered in the board's lists. It is returned even if buildTile made nothing.
        auto* holder = new ContainerItem(parent);
        // Read at each call, so a size changed in the editor reaches the tiles built after it.
        const FocusContentSize base = edited->contentSize().value_or(self->context_.style.focus().contentSize());
        self->buildTile(tile, size, Rules::zoom(tile, base), self->tilePlan(), icons, holder);
        return holder;
    };
    seat.finish = BoardEditSeat::finishing(host_);
    return seat;
}

void FocusBoard::followTabs() {
    if (BoardHost* host = host_.get(); host && catalog_) BoardEditSeat::followTabs(*host, *catalog_, tabs_);
}

bool FocusBoard::offersMenu() const { return Rules::offersMenu(editing_, context_.preview); }

QMenu* FocusBoard::openMenu(QPoint global, QWidget* parent) {
    if (!offersMenu()) return nullptr;
    // One menu at a time: a second right click closes the first.
    if (menu_) menu_->close();
    QMenu* menu = menuIn(scheme_, parent);
    QAction* edit = menu->addAction(L(QStringLiteral("Rediger Fokus …")));
    edit->setIcon(QIcon(QPixmap::fromImage(
        SymbolIcon::image(QStringLiteral("pencil"), 14, panel_colors::primary(scheme_)))));
    // The action keeps its own copy of the host reference and checks it when triggered, so it does
    // not depend on the board.
    BoardHostRef ref = host_;
    connect(edit, &QAction::triggered, menu, [ref] {
        if (BoardHost* h = ref.get()) h->editGallery(true);
    });
    menu_ = menu;
    // popup returns at once, so the caller gets the menu while it is still open.
    menu->popup(global);
    return menu;
}

void FocusBoard::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    if (!offersMenu()) {
        // Ignoring the event lets it travel on to an item beneath.
        event->ignore();
        return;
    }
    QWidget* parent = event->widget() ? event->widget()->window() : nullptr;
    openMenu(event->screenPos(), parent);
    event->accept();
}

void FocusBoard::setBadges(const AppBadges& badges) {
    // Kept for the environments of tiles built later; the row gets them at once.
    badges_ = badges;
    if (row_) row_->setBadges(badges);
}

void FocusBoard::setQuitSettings(const QuitHover::Settings& settings) {
    if (row_) row_->setQuitSettings(settings);
}

}  // namespace ovinta
