#include "boards/views/gallery_board_factory.h"

#include "model/gallery_library.h"
#include "model/strip_mode.h"
#include "windows/window_catalog.h"

namespace ovinta {

std::optional<PanelBoardFactory::Board> GalleryBoardFactory::make(PanelHost& panelHost, const GalleryStyle& style,
                                                                   QSizeF available, bool editing,
                                                                   const Panel& panel) {
    if (style.layout != GalleryStyle::Layout::gallery) return std::nullopt;
    auto* host = dynamic_cast<BoardHost*>(&panelHost);
    if (!host) return std::nullopt;
    GalleryLibrary& library = host->library();
    const auto& config = library.config();

    WorkspaceBoard::Context context;
    context.style = style;
    context.metrics = BoardMetrics(available, style, config, config.thumbnails && library.screenAllowed(), false, editing);
    context.preview = false;
    context.navigation = services_.defaults ? galleryStripMode(*services_.defaults) : StripMode::circular;
    context.display = PanelEnvironment::of(services_.display);
    if (services_.defaults) {
        context.quit = QuitHover::Settings::stored(*services_.defaults);
        context.strip = NavigableStrip::Environment::stored(*services_.defaults, context.display.reduceMotion);
    }
    context.toEvent = panel.toEvent;

    WorkspaceBoard::Services services = services_.board;
    if (services_.defaults) {
        const UserDefaults* defaults = services_.defaults;
        const DisplayOptions* display = services_.display;
        services.stripEnvironment = [defaults, display] {
            return NavigableStrip::Environment::stored(*defaults, PanelEnvironment::of(display).reduceMotion);
        };
    }
    auto* board = new WorkspaceBoard(*host, host->sharedCatalog(), context, services);
    Board out;
    out.root.reset(board);
    out.size = context.metrics.size;
    out.scale = context.metrics.scale;
    out.wrapped = true;
    QPointer<WorkspaceBoard> weak(board);
    out.setBadges = [weak](const AppBadges& badges) {
        if (weak) weak->setBadges(badges);
    };
    out.setQuitSettings = [weak](const QuitHover::Settings& settings) {
        if (weak) weak->setQuitSettings(settings);
    };
    return out;
}

}  // namespace ovinta
