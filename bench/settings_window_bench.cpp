// The settings window: the first showSettings until the window is painted once, a walk through
// all fourteen pages (each built and painted), the settings search per keystroke, and what the
// defaults file costs the main thread per stored value and per slider drag of 100 steps (each
// step writes the bound setting; the store's writer thread rewrites the file meanwhile).
#include "app/switcher.h"
#include "bench_support.h"
#include "settings_world.h"
#include "platform/host/file_defaults.h"
#include "platform/sim/memory_defaults.h"
#include "settings/settings_catalog.h"
#include "settings/views/measure_control.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/settings_window_view.h"
#include "support/simulated_switcher_environment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

namespace ovinta {
namespace {

using bench::paintOnce;
using bench::withWindow;

void BM_FirstShowSettingsToFirstPaint(benchmark::State& state) {
    test::SimulatedPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        MemoryDefaults defaults;
        SettingsWindowView* window = nullptr;
        auto switcher = std::make_unique<Switcher>(withWindow(platform.environment(defaults), &window));
        state.ResumeTiming();
        switcher->showSettings(SettingsPage::layout);
        paintOnce(*window);
        state.PauseTiming();
        switcher.reset();
        platform.executor.runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowSettingsToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_WalkAllFourteenPages(benchmark::State& state) {
    test::SimulatedPlatform platform;
    MemoryDefaults defaults;
    SettingsWindowView* window = nullptr;
    auto switcher = std::make_unique<Switcher>(withWindow(platform.environment(defaults), &window));
    switcher->showSettings(SettingsPage::layout);
    paintOnce(*window);
    for (auto _ : state) {
        for (SettingsPage page : allCases<SettingsPage>()) {
            switcher->navigation().setPage(page);
            paintOnce(*window);
        }
        // The replaced page views go at the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    switcher.reset();
    platform.executor.runUntilIdle();
}
BENCHMARK(BM_WalkAllFourteenPages)->Unit(benchmark::kMillisecond);

// Typing "snarvei" one letter at a time: every page matched against each prefix.
void BM_MatchesPerKeystroke(benchmark::State& state) {
    const QString word = QStringLiteral("snarvei");
    int hits = 0;
    for (auto _ : state) {
        for (qsizetype n = 1; n <= word.size(); ++n) {
            const QString query = word.left(n);
            for (SettingsPage page : allCases<SettingsPage>()) hits += matches(page, query);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * word.size());
    state.SetLabel("items = keystrokes");
}
BENCHMARK(BM_MatchesPerKeystroke)->Unit(benchmark::kMicrosecond);

// A domain the size a configured program keeps, with one large JSON value among them.
void fill(FileDefaults& defaults) {
    for (int i = 0; i < 100; ++i) defaults.set(QStringLiteral("setting.%1").arg(i), double(i));
    defaults.set(QStringLiteral("workspace.gallery"), QByteArray(8 * 1024, 'x'));
    defaults.flush();
}

void BM_DefaultsFileOneSet(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    fill(defaults);
    double v = 150;
    for (auto _ : state) {
        v = v >= 1500 ? 150 : v + 10;
        defaults.set(QStringLiteral("navigation.tabDelayMS"), v);
    }
    defaults.flush();
}
BENCHMARK(BM_DefaultsFileOneSet)->Unit(benchmark::kMicrosecond);

// The slider of "Før første gjentakelse" dragged across 100 of its stops, each one stored.
void BM_DefaultsFileSliderDragOf100Steps(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    fill(defaults);
    const QString key = QStringLiteral("navigation.tabDelayMS");
    MeasureControl row(QStringLiteral("Før første gjentakelse"),
                       {[&] { return defaults.number(key).value_or(500); }, [&](double v) { defaults.set(key, v); }},
                       150, 1500, 10, false, QStringLiteral("ms"));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) row.slider()->setValue(i + 1);
        state.PauseTiming();
        row.slider()->setValue(0);
        state.ResumeTiming();
    }
    defaults.flush();
    state.SetLabel(defaults.lastWriteSucceeded() ? "written" : "write failed");
}
BENCHMARK(BM_DefaultsFileSliderDragOf100Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
