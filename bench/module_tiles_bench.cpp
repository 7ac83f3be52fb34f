// A files tile of 1,000 rows and an icons card of 1,000 items: built and painted, then scrolled by
// a page and painted again, with the workspace's icon look-ups and the cells built counted.
#include "bench_support.h"
#include "boards/views/bookmark_card.h"
#include "boards/views/module_view.h"
#include "boards/views/tile_scroll_item.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "panel/system_font.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/null_board_host.h"
#include "windows/window_catalog.h"
#include "windows/window_thumbnails.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

// With the i % 25 test in World this makes 40 folders (0, 25, ... 975) and 960 documents.
constexpr int itemCount = 1000;

using BenchHost = test::NullBoardHost;

// 1,000 real files of a few kinds (and some folders) in a fresh folder, in the shared file list.
struct World : bench::VirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    QTemporaryDir folder;
    std::unique_ptr<WindowThumbnails> thumbnails;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
    std::unique_ptr<WindowCatalog> catalog;
    std::unique_ptr<BenchHost> host;
    // Members are destroyed in reverse order, so the scene, and any item still in it, goes before
    // the host, catalog and library that the tiles were built on. Keep it declared after them.
    QGraphicsScene scene;
    WidgetEnvironment environment;
    QImage canvas;

    World() {
        SystemFont::ensureLoaded();
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        const WindowServices services{&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        thumbnails = std::make_unique<WindowThumbnails>(services);
        music = std::make_unique<MusicController>(defaults);
        library = std::make_unique<GalleryLibrary>(env, *thumbnails, *music);
        catalog = std::make_unique<WindowCatalog>(services, &defaults);
        host = std::make_unique<BenchHost>(*catalog, *library);
        const char* kinds[] = {"pdf", "txt", "png", "csv", "html", "zip", "md", "json"};
        QList<QUrl> files;
        for (int i = 0; i < itemCount; ++i) {
            QString path;
            if (i % 25 == 0) {
                path = folder.filePath(QStringLiteral("Mappe %1").arg(i));
                QDir().mkdir(path);
            } else {
                // The extension cycles through the eight kinds, so 9 gives "Dokument 9.txt";
                // numbers divisible by 25 have already become folders.
                path = folder.filePath(QStringLiteral("Dokument %1.%2").arg(i).arg(QLatin1String(kinds[i % 8])));
                QFile f(path);
                if (f.open(QIODevice::WriteOnly)) f.write("Ovinta");
            }
            files << QUrl::fromLocalFile(path);
        }
        // The current configuration is read, changed and written back, so its other settings keep
        // their values.
        auto config = library->config();
        config.files = files;
        library->setConfig(config);
        environment.defaults = &defaults;
        canvas = QImage(600, 800, QImage::Format_ARGB32_Premultiplied);
        // 600 x 800 pixels at ratio 2 give 300 x 400 points, the size of a tile and of the area
        // paint() renders.
        canvas.setDevicePixelRatio(2);
        // Runs whatever the setup queued, so that it doesn't land in the first measurement.
        executor.runUntilIdle();
    }

    void paint() {
        // The canvas is reused and has an alpha channel; without the clearing, earlier frames
        // would show through.
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        scene.render(&p, QRectF(0, 0, 300, 400), QRectF(0, 0, 300, 400));
    }
};

World& world() {
    // Built on the first call and shared by both benchmarks, so the 1,000 files are written once.
    static World w;
    return w;
}

GalleryCard iconsCard() {
    GalleryCard card;
    card.layout = GalleryCard::Layout::icons;
    return card;
}

// Only item is to be deleted. The other two pointers are obtained from it, so read them before it
// goes.
struct Tile {
    QGraphicsObject* item = nullptr;
    TileScrollItem* scroller = nullptr;
    FileIconCache* icons = nullptr;
};

// A fresh tile of that kind in the scene, 300 x 400 points.
Tile make(World& w, bool card) {
    Tile t;
    if (card) {
        // A new cache for each card keeps look-ups by earlier cards out of its count.
        auto icons = std::make_shared<FileIconCache>(&w.mac.workspace());
        auto* c = new BookmarkCard(GalleryModule::files, iconsCard(), *w.library, false, nullptr, nullptr, w.environment,
                                   icons, QSizeF(300, 400));
        t = {c, c->scroller(), &c->icons()};
    } else {
        auto* v = new ModuleView(GalleryModule::files, *w.host, *w.library, *w.catalog, false, false, std::nullopt,
                                 w.environment, {&w.mac.workspace(), {}}, QSizeF(300, 400));
        t = {v, v->rows(), &v->icons()};
    }
    // The scene takes ownership, but deleting the item directly is allowed and removes it from the
    // scene.
    w.scene.addItem(t.item);
    return t;
}

void report(benchmark::State& state, const Tile& t, int lookups) {
    // The total is divided by the iterations: 300 look-ups over 100 iterations report 3. The built
    // count below is a snapshot of the tile at the end.
    state.counters["lookups"] = benchmark::Counter(lookups, benchmark::Counter::kAvgIterations);
    state.counters["built"] = double(t.scroller->builtIndices().size());
    state.SetLabel(state.range(0) ? "icons card" : "files tile");
}

// Building the tile and its first paint.
void BM_BuildAndPaint(benchmark::State& state) {
    World& w = world();
    // Outlives the loop so that report() can read its scroller; null until the first iteration has
    // finished.
    Tile last;
    int lookups = 0;
    for (auto _ : state) {
        Tile t = make(w, state.range(0) != 0);
        w.paint();
        lookups += t.icons->lookups();
        state.PauseTiming();
        if (last.item) delete last.item;
        last = t;
        state.ResumeTiming();
    }
    report(state, last, lookups);
    delete last.item;
}
BENCHMARK(BM_BuildAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Scrolling a page down and painting again.
void BM_ScrollAPage(benchmark::State& state) {
    World& w = world();
    Tile t = make(w, state.range(0) != 0);
    // The first paint stays outside the loop, so its look-ups aren't counted as scrolling.
    w.paint();
    int lookups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Returns to the top when another full page wouldn't fit. With a viewport of 400 and
        // content of 1000, offset 0 passes (800) and moves to 400; there 1200 exceeds 1000, so the
        // offset resets and the timed step goes to 400 again.
        if (t.scroller->offset().y() + 2 * t.scroller->scroll().viewport.height() > t.scroller->scroll().content().height())
            t.scroller->setOffset({0, 0});
        // Read after the reset, so look-ups the jump may cause are left out.
        const int before = t.icons->lookups();
        state.ResumeTiming();
        t.scroller->setOffset(t.scroller->offset() + QPointF(0, t.scroller->scroll().viewport.height()));
        w.paint();
        lookups += t.icons->lookups() - before;
    }
    report(state, t, lookups);
    delete t.item;
}
// The argument reaches make() through state.range(0): 0 is the files tile, 1 the icons card.
BENCHMARK(BM_ScrollAPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
