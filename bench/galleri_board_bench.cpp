// The Galleri board for the busy desktop (40 applications of 10 windows, thumbnails captured):
// the panel's staged prepare (metrics, the board's item tree, layout and the invisible first
// draw), the first paint of the prepared content, and the same with the window strip expanded to
// all windows, where only the cells near the view are built (counted as "cells").
#include "board_world.h"
#include "boards/views/window_strip_item.h"
#include "boards/views/workspace_board.h"
#include "panel/views/panel_content_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

constexpr int appCount = 40;
constexpr int windowsPerApp = 10;

struct World : bench::BoardWorld {
    World() : BoardWorld(bench::busyDesktop(appCount, windowsPerApp)) {
        auto c = library->config();
        c.thumbnails = true;
        c.modules = {GalleryModule::files, GalleryModule::tabs, GalleryModule::quit, GalleryModule::shortcuts};
        library->setConfig(c);
        host->currentStyle.layout = GalleryStyle::Layout::gallery;
        host->currentStyle.setIconSize(96);
        host->currentStyle.showCounter = true;
        // Every window read and every thumbnail captured, as in a session that has settled.
        catalog->start(host->sessionApps, *library, *thumbnails, WindowSnapshot::Ordering{}, true,
                       library->config().modules, false, nullptr, nullptr);
        executor.runUntilIdle();
        std::vector<int> all;
        for (int i = 0; i < int(catalog->entries().size()); ++i) all.push_back(i);
        catalog->setStripIndices(all);
        while (catalog->discovering() || catalog->capturing())
            if (!executor.advanceToNextTimer()) executor.runUntilIdle();
    }

    WorkspaceBoard* board() const {
        return panel->contentView() ? dynamic_cast<WorkspaceBoard*>(panel->contentView()->host().root()) : nullptr;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_StagedPrepare(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        w.panel->prepare(*w.host, true);
        benchmark::DoNotOptimize(w.panel->contentView());
        state.PauseTiming();
        w.panel->dismiss(false);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(w.catalog->entries().size());
    state.counters["images"] = double(w.catalog->images().size());
}
BENCHMARK(BM_StagedPrepare)->Unit(benchmark::kMillisecond);

void BM_FirstPaint(benchmark::State& state) {
    World& w = world();
    const bool expanded = state.range(0) != 0;
    double cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.panel->prepare(*w.host, false);
        WorkspaceBoard* board = w.board();
        state.ResumeTiming();
        if (expanded && board) board->setExpanded(true);
        const QImage image = w.panel->contentView()->render(2);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        if (board && board->strip()) cells = double(board->strip()->tiles().size());
        w.panel->dismiss(false);
        w.executor.runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.SetLabel(expanded ? "expanded to all windows" : "strip");
}
BENCHMARK(BM_FirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
