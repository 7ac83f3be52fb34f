/*
 * Turns a host, a style and an available area into a board item, together with the size, scale and
 * callbacks the panel needs to place and update it. make() builds the gallery layout itself and
 * passes the focus layout to makeFocus(). Both measure first, then fill a context and services,
 * create the item and connect the badge and quit setters. An empty result means that the host is
 * of another kind, the layout has no board, or the focus metrics are not usable.
 */
#include "boards/views/gallery_board_factory.h"

#include "boards/focus_board_rules.h"
#include "boards/views/focus_board.h"
#include "model/gallery_library.h"
#include "model/strip_mode.h"
#include "panel/gallery_interaction.h"
#include "panel/gallery_items.h"
#include "panel/panel_presentation.h"
#include "windows/window_catalog.h"

namespace ovinta {

namespace {
// Read at every selection change.
std::function<NavigableStrip::Environment()> storedStrip(const UserDefaults* defaults, const DisplayOptions* display) {
    // Captures the pointers and not the settings' values, so each call sees the current ones; both
    // objects must outlive the returned function. Without defaults only the motion setting counts,
    // and the second value is false.
    return [defaults, display] {
        const bool reduceMotion = PanelEnvironment::of(display).reduceMotion;
        return defaults ? NavigableStrip::Environment::stored(*defaults, reduceMotion)
                        : NavigableStrip::Environment{reduceMotion, false};
    };
}

// A template, so that both board classes can share it through their equally named setters. The
// callbacks hold a guarded pointer, and a call after the item has been deleted does nothing.
template <class B>
void connectUpdates(PanelBoardFactory::Board& out, B* board) {
    QPointer<B> weak(board);
    out.setBadges = [weak](const AppBadges& badges) {
        if (weak) weak->setBadges(badges);
    };
    out.setQuitSettings = [weak](const QuitHover::Settings& settings) {
        if (weak) weak->setQuitSettings(settings);
    };
}
}  // namespace

std::optional<PanelBoardFactory::Board> GalleryBoardFactory::make(PanelHost& panelHost, const GalleryStyle& style,
                                                                   QSizeF available, bool editing,
                                                                   const Panel& panel) {
    auto* host = dynamic_cast<BoardHost*>(&panelHost);
    if (!host) return std::nullopt;
    if (style.layout == GalleryStyle::Layout::focus) return makeFocus(*host, style, available, editing, panel);
    if (style.layout != GalleryStyle::Layout::gallery) return std::nullopt;
    GalleryLibrary& library = host->library();
    const auto& config = library.config();

    WorkspaceBoard::Context context;
    context.style = style;
    context.metrics = BoardMetrics(available, style, config, config.thumbnails && library.screenAllowed(), false, editing);
    context.preview = false;
    context.navigation = services_.defaults ? galleryStripMode(*services_.defaults) : StripMode::circular;
    context.display = PanelEnvironment::of(services_.display);
    // Without defaults, the quit settings and the strip environment stay as the context
    // initialises them.
    if (services_.defaults) {
        context.quit = QuitHover::Settings::stored(*services_.defaults);
        context.strip = NavigableStrip::Environment::stored(*services_.defaults, context.display.reduceMotion);
    }
    context.toEvent = panel.toEvent;

    // A copy, as the strip environment is filled in for this board alone and services_ must serve
    // the next call unchanged.
    WorkspaceBoard::Services services = services_.board;
    if (services_.defaults) services.stripEnvironment = storedStrip(services_.defaults, services_.display);
    auto* board = new WorkspaceBoard(*host, host->sharedCatalog(), context, services);
    Board out;
    out.root.reset(board);
    out.size = context.metrics.size;
    out.scale = context.metrics.scale;
    out.wrapped = true;
    connectUpdates(out, board);
    return out;
}

std::optional<PanelBoardFactory::Board> GalleryBoardFactory::makeFocus(BoardHost& host, const GalleryStyle& style,
                                                                        QSizeF available, bool editing,
                                                                        const Panel& panel) {
    const StripMode compact = services_.defaults ? compactStripMode(*services_.defaults) : StripMode::circular;
    // The order is fixed: the number of items goes into the metrics, and the metrics give the row
    // area that the presentation is built for.
    std::vector<GalleryItem> items = buildGalleryItems(host.apps(), host.origin());
    const FocusMetrics metrics(available, style, GalleryArrangement(host.library().config(), true), int(items.size()),
                               editing, compact);
    // Checked before anything is allocated, so giving up here leaves nothing to clean up.
    if (!metrics.usable()) return std::nullopt;

    FocusBoard::Context context;
    context.style = style;
    context.metrics = metrics;
    // Moves the items away; their count has already been used for the metrics, and nothing below
    // may read them.
    context.row = PanelPresentation::build(style, std::move(items), metrics.rowArea, services_.defaults, services_.display);
    // The host's state at this moment. Later changes of selection and confirmation reach the row
    // through its own connections to the host.
    context.row.selection = host.interaction().value();
    context.row.autoSelect = host.selectOnRelease();
    context.row.confirmation = host.confirmationLabel();
    context.compact = compact;
    context.display = PanelEnvironment::of(services_.display);
    context.toEvent = panel.toEvent;

    FocusBoard::Services services;
    services.modules = services_.board.modules;
    services.defaults = services_.board.defaults;
    services.cardInspectorOverlay = services_.board.cardInspectorOverlay;
    services.editTools = services_.focusEditTools;
    // Set even without defaults, since storedStrip() then falls back on the display's motion
    // setting.
    services.stripEnvironment = storedStrip(services_.defaults, services_.display);

    auto* board = new FocusBoard(host, host.sharedCatalog(), std::move(context), std::move(services));
    Board out;
    out.root.reset(board);
    out.size = metrics.size;
    // The focus board scales its own parts, as the row does with rowScale, so a further scale here
    // would apply twice.
    out.scale = 1;
    out.wrapped = false;
    // Captures copies and never touches the board item. The count comes from the caller each time,
    // because a row that shows windows can hold a different number than the app items measured
    // above.
    out.clickAreas = [metrics, style, compact](const QRectF& frame, int count) {
        return FocusBoardRules::clickAreas(metrics, style, count, compact, frame);
    };
    connectUpdates(out, board);
    return out;
}

}  // namespace ovinta
