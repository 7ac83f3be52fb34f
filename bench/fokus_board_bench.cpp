// The Fokus board for 12 and for 60 applications (4 windows each), separate and unified: the
// panel's staged prepare (metrics, the board's item tree with its module tiles and centre row,
// layout and the invisible first draw) and the first paint of the prepared content. The compact
// row of the same applications and the Galleri board of the same modules, prepared and painted by
// the same panel in the same run, are the references the board is read against.
#include "board_world.h"
#include "panel/views/panel_content_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>

namespace ovinta {
namespace {

constexpr int windowsPerApp = 4;

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// Music and files above the row, shortcuts and the quit list below: both sides of the band.
GalleryArrangement fokusLayout() {
    GalleryArrangement a;
    a.tiles = {Tile(Block::module(GalleryModule::music), 0, 0, 2, 2), Tile(Block::module(GalleryModule::files), 2, 0, 2, 1),
               Tile(Block::module(GalleryModule::conversations), 2, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1),
               Tile(Block::module(GalleryModule::shortcuts), 0, 3, 2, 2), Tile(Block::module(GalleryModule::quit), 2, 3, 2, 2)};
    return a;
}

struct World : bench::BoardWorld {
    explicit World(int apps) : BoardWorld(bench::busyDesktop(apps, windowsPerApp)) {
        auto c = library->config();
        c.modules = fokusLayout().modules();
        c.focusArrangement = fokusLayout();
        c.files = {QUrl::fromLocalFile(QStringLiteral("/etc")), QUrl::fromLocalFile(QStringLiteral("/usr/bin"))};
        c.apps = {QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app")),
                  QUrl::fromLocalFile(QStringLiteral("/Applications/Mail.app")),
                  QUrl::fromLocalFile(QStringLiteral("/Applications/Xcode.app"))};
        library->setConfig(c);
        catalog->start(host->sessionApps, *library, *thumbnails, WindowSnapshot::Ordering{}, false,
                       library->config().modules, true, nullptr, nullptr);
        while (catalog->discovering())
            if (!executor.advanceToNextTimer()) executor.runUntilIdle();
    }

    // 0: the compact row, 3: the Galleri board (the references); 1: Fokus with a surface per
    // tile; 2: unified.
    void show(int presentation) {
        GalleryStyle& s = host->currentStyle;
        s.setIconSize(76);
        s.layout = presentation == 0   ? GalleryStyle::Layout::row
                   : presentation == 3 ? GalleryStyle::Layout::gallery
                                       : GalleryStyle::Layout::focus;
        FocusOptions o;
        o.unified = presentation == 2;
        s.setFocus(o);
    }
};

World& world(int apps) {
    static std::map<int, std::unique_ptr<World>> worlds;
    auto& w = worlds[apps];
    if (!w) w = std::make_unique<World>(apps);
    return *w;
}

const char* label(int presentation) {
    switch (presentation) {
    case 0: return "compact row (reference)";
    case 1: return "Fokus, separate";
    case 2: return "Fokus, unified";
    default: return "Galleri board (reference)";
    }
}

void BM_StagedPrepare(benchmark::State& state) {
    World& w = world(int(state.range(0)));
    w.show(int(state.range(1)));
    for (auto _ : state) {
        w.panel->prepare(*w.host, true);
        benchmark::DoNotOptimize(w.panel->contentView());
        state.PauseTiming();
        w.panel->dismiss(false);
        w.executor.runUntilIdle();
        state.ResumeTiming();
    }
    state.SetLabel(label(int(state.range(1))));
}
BENCHMARK(BM_StagedPrepare)
    ->ArgsProduct({{12, 60}, {0, 3, 1, 2}})
    ->ArgNames({"apps", "presentation"})
    ->Unit(benchmark::kMillisecond);

void BM_FirstPaint(benchmark::State& state) {
    World& w = world(int(state.range(0)));
    w.show(int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        w.panel->prepare(*w.host, false);
        state.ResumeTiming();
        const QImage image = w.panel->contentView()->render(2);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        w.panel->dismiss(false);
        w.executor.runUntilIdle();
        state.ResumeTiming();
    }
    state.SetLabel(label(int(state.range(1))));
}
BENCHMARK(BM_FirstPaint)
    ->ArgsProduct({{12, 60}, {0, 3, 1, 2}})
    ->ArgNames({"apps", "presentation"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
