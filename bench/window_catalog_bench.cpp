// A session's window list on a simulated desktop of 40 applications with 10 windows each: from
// WindowCatalog::start to the last publish of thumbnails, on virtual time with the simulated
// capture's costs (a completion delay per screenshot, the image drawn on the main thread), and
// the main thread's longest busy slice meanwhile (real time of the longest single job).
//
// Two boards: the Galleri strip showing 7 tiles (7 visible captures, then the 2 neighbours) and
// the expanded all-windows grid with every tile visible (400 captures in batches of 8).
#include "bench_support.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "runtime/task.h"
#include "runtime/virtual_executor.h"
#include "windows/window_catalog.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

constexpr int appCount = 40;
constexpr int windowsPerApp = 10;
constexpr int stripTiles = 7;
constexpr Duration captureDelay = 40ms;

struct Desktop : bench::TimedVirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    std::unique_ptr<WindowThumbnails> thumbnails;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
    std::vector<qint32> pids;

    Desktop() {
        SimScenario s = bench::busyDesktop(appCount, windowsPerApp, 501, false);
        for (const auto& app : s.applications) pids.push_back(app.pid);
        mac.load(s);
        mac.desktop().setCaptureDelay(captureDelay);
        executor.runUntilIdle();

        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.screenCapture = &mac.screenCapture();
        thumbnails = std::make_unique<WindowThumbnails>(services());
        music = std::make_unique<MusicController>(defaults);
        library = std::make_unique<GalleryLibrary>(env, *thumbnails, *music);
        auto c = library->config();
        c.thumbnails = true;
        c.setRetention(GalleryConfiguration::Retention::fresh);
        library->setConfig(c);
    }
    WindowServices services() {
        return {&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
    }
    WindowCatalog::Apps apps() {
        WindowCatalog::Apps list;
        for (qint32 pid : pids) list.push_back(mac.workspace().application(pid));
        return list;
    }
};

Desktop& desktop() {
    static Desktop d;
    return d;
}

struct Run {
    Duration toLastPublish{};
    std::chrono::steady_clock::duration longestSlice{};
    std::chrono::steady_clock::duration startCall{};
    int publishes = 0;
    int batches = 0;
    std::size_t entries = 0;
    std::size_t images = 0;
};

Run session(Desktop& d, bool expanded) {
    Run run;
    WindowCatalog catalog(d.services(), &d.defaults);
    const Instant start = d.executor.now();
    Instant lastPublish = start;
    // Publishes of captured thumbnails (the load's own publish of rows comes first).
    auto connection = QObject::connect(&catalog, &WindowCatalog::imagesChanged, [&] {
        if (catalog.discovering() || catalog.images().empty()) return;
        lastPublish = d.executor.now();
        ++run.publishes;
    });
    d.timed.longest = {};

    // The board reports its tiles as soon as the rows are there.
    auto onLoaded = [&catalog, expanded](int count) {
        if (expanded) {
            for (const auto& e : catalog.entries()) catalog.setVisible(e, true);
        } else {
            std::vector<int> strip;
            for (int i = 0; i < std::min(stripTiles, count); ++i) strip.push_back(i);
            catalog.setStripIndices(strip);
        }
    };
    auto report = [&run](const QString& line) {
        if (line.startsWith(QLatin1String("gallery batch="))) ++run.batches;
    };
    auto apps = d.apps();
    auto t0 = std::chrono::steady_clock::now();
    d.timed.timed([&] {
        catalog.start(apps, *d.library, *d.thumbnails, WindowSnapshot::Ordering{}, true, {}, false, onLoaded, report);
    });
    run.startCall = std::chrono::steady_clock::now() - t0;
    d.executor.runUntilIdle();
    while (catalog.discovering() || catalog.capturing()) {
        if (!d.executor.advanceToNextTimer()) d.executor.runUntilIdle();
    }
    run.toLastPublish = lastPublish - start;
    run.longestSlice = d.timed.longest;
    run.entries = catalog.entries().size();
    run.images = catalog.images().size();
    QObject::disconnect(connection);
    catalog.clear(false);
    d.executor.runUntilIdle();
    return run;
}

void BM_CatalogSession(benchmark::State& state) {
    auto& d = desktop();
    const bool expanded = state.range(0) != 0;
    Run last;
    std::chrono::steady_clock::duration longest{};
    for (auto _ : state) {
        last = session(d, expanded);
        longest = std::max(longest, last.longestSlice);
    }
    state.counters["entries"] = double(last.entries);
    state.counters["images"] = double(last.images);
    state.counters["batches"] = last.batches;
    state.counters["publishes"] = last.publishes;
    state.counters["virtualMsToLastPublish"] = milliseconds(last.toLastPublish);
    state.counters["startCallMs"] = std::chrono::duration<double, std::milli>(last.startCall).count();
    state.counters["longestMainSliceMs"] = std::chrono::duration<double, std::milli>(longest).count();
    state.SetLabel(expanded ? "expanded grid, 400 tiles" : "strip of 7");
}
BENCHMARK(BM_CatalogSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
