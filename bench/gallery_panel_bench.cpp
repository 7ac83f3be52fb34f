// The switcher panel's preparation (metrics, items, the scene of tiles), its first paint and a
// dismiss, for 12 and for 60 applications on the simulated Mac.
#include "bench_support.h"
#include "panel/gallery_interaction.h"
#include "panel/panel_host.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/gallery_panel.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/panel_transition.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

class BenchHost : public QObject, public PanelHost {
public:
    std::vector<RunningApplicationPtr> list;
    GalleryStyle current;
    GalleryInteraction selection;
    Listeners<int> listeners;
    QObject* lifetime() override { return this; }
    std::vector<RunningApplicationPtr> apps() const override { return list; }
    qint32 origin() const override { return list.empty() ? 0 : list.front()->processIdentifier(); }
    GalleryStyle style() const override { return current; }
    GalleryInteraction& interaction() override { return selection; }
    bool pointerSelects() const override { return false; }
    bool selectOnRelease() const override { return true; }
    QString confirmationLabel() const override { return QStringLiteral("⌘"); }
    PanelEditor* galleryEditor() override { return nullptr; }
    Subscription observe(std::function<void()> fn) override { return listeners.add([fn](const int&) { fn(); }); }
    void handle(const ShortcutFilter::Action&, bool, Instant) override {}
    void choose(int, Selection) override {}
    void pointerChanged(int, bool, QPointF) override {}
    void showLayoutSettings() override {}
    void openPanelSettings() override {}
    void quitSelectedApp() override {}
    void finishGalleryEdit(bool) override {}
};

struct World : bench::VirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    BenchHost host;
    std::unique_ptr<GalleryPanel> panel;

    World(int count, GalleryStyle::Layout layout) {
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        for (int i = int(mac.desktop().applications().size()); i < count + 6; ++i) {
            SimDesktop::App app;
            app.bundleIdentifier = QStringLiteral("no.bench.app%1").arg(i);
            app.name = QStringLiteral("Program %1").arg(i);
            app.colour = QColor::fromHsv((i * 37) % 360, 160, 200);
            app.letter = QString(QChar('A' + i % 26));
            mac.desktop().launch(app);
        }
        for (const auto& app : mac.workspace().runningApplications())
            if (app->activationPolicy() == ActivationPolicy::regular && int(host.list.size()) < count)
                host.list.push_back(app);
        host.current.layout = layout;
        host.current.names = GalleryStyle::Names::all;
        PanelServices s;
        s.screens = &mac.screenService();
        s.display = &mac.displayOptions();
        s.defaults = &defaults;
        panel = std::make_unique<GalleryPanel>(s);
        executor.runUntilIdle();
    }
};

void BM_Prepare(benchmark::State& state) {
    World w(int(state.range(0)), state.range(1) ? GalleryStyle::Layout::grid : GalleryStyle::Layout::row);
    for (auto _ : state) {
        w.panel->prepare(w.host, false);
        benchmark::DoNotOptimize(w.panel->contentView());
    }
    state.SetLabel(state.range(1) ? "grid" : "row");
}
BENCHMARK(BM_Prepare)->Args({12, 0})->Args({60, 0})->Args({12, 1})->Args({60, 1})->Unit(benchmark::kMicrosecond);

void BM_FirstPaint(benchmark::State& state) {
    World w(int(state.range(0)), state.range(1) ? GalleryStyle::Layout::grid : GalleryStyle::Layout::row);
    for (auto _ : state) {
        state.PauseTiming();
        w.panel->prepare(w.host, false);
        state.ResumeTiming();
        const QImage image = w.panel->contentView()->render(2);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(state.range(1) ? "grid" : "row");
}
BENCHMARK(BM_FirstPaint)->Args({12, 0})->Args({60, 0})->Args({12, 1})->Args({60, 1})->Unit(benchmark::kMicrosecond);

void BM_Dismiss(benchmark::State& state) {
    World w(12, GalleryStyle::Layout::row);
    for (auto _ : state) {
        state.PauseTiming();
        w.panel->prepare(w.host, false);
        w.panel->reveal();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.panel->dismiss(state.range(0) != 0));
        w.panel->cancelTransition();
    }
    state.SetLabel(state.range(0) ? "with fade-out ghost" : "without fade");
}
BENCHMARK(BM_Dismiss)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
