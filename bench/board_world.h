#pragma once
// The boards' benchmark world: a simulated desktop loaded from a scenario, a gallery library on
// memory defaults, a window catalog, a coordinator stand-in with the regular applications as its
// session, and the switcher panel with the boards' factory. Each benchmark sets the library's
// configuration and starts the catalog as its session needs.
#include "bench_support.h"
#include "boards/views/gallery_board_factory.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "panel/system_font.h"
#include "panel/views/gallery_panel.h"
#include "panel/views/symbol_icon.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/null_board_host.h"
#include "windows/window_catalog.h"
#include "windows/window_thumbnails.h"

#include <functional>
#include <memory>

namespace ovinta::bench {

struct BoardWorld : VirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    std::unique_ptr<WindowThumbnails> thumbnails;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
    std::unique_ptr<WindowCatalog> catalog;
    std::unique_ptr<test::NullBoardHost> host;
    std::unique_ptr<GalleryBoardFactory> factory;
    std::unique_ptr<GalleryPanel> panel;

    // `extend` adds to the boards' services (the editor's seams).
    explicit BoardWorld(const SimScenario& scenario,
                        const std::function<void(GalleryBoardFactory::Services&)>& extend = {}) {
        SystemFont::ensureLoaded();
        SymbolIcon::setResourceFolder(QStringLiteral(OVINTA_SOURCE_DIR "/resources/symbols"));
        mac.load(scenario);
        executor.runUntilIdle();
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.screenCapture = &mac.screenCapture();
        thumbnails = std::make_unique<WindowThumbnails>(services());
        music = std::make_unique<MusicController>(defaults);
        library = std::make_unique<GalleryLibrary>(env, *thumbnails, *music);
        catalog = std::make_unique<WindowCatalog>(services(), &defaults);
        host = std::make_unique<test::NullBoardHost>(*catalog, *library);
        for (const auto& app : mac.workspace().runningApplications())
            if (app->activationPolicy() == ActivationPolicy::regular) host->sessionApps.push_back(app);

        GalleryBoardFactory::Services s;
        s.board.modules.workspace = &mac.workspace();
        s.board.defaults = &defaults;
        s.defaults = &defaults;
        s.display = &mac.displayOptions();
        if (extend) extend(s);
        factory = std::make_unique<GalleryBoardFactory>(s);
        PanelServices p;
        p.screens = &mac.screenService();
        p.display = &mac.displayOptions();
        p.defaults = &defaults;
        panel = std::make_unique<GalleryPanel>(p);
        panel->setBoardFactory(factory.get());
    }

    WindowServices services() {
        return {&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
    }
};

}  // namespace ovinta::bench
