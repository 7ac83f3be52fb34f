// The simulated desktop window at one pixel per point (the default scenario, as a headless run
// shows it): a full repaint as it stands, a repaint after the front application changed, a
// frameless top-level of the program shown over it and hidden again with the events that follow,
// and a minute of the menu bar's clock, counted in thread wake-ups and CPU beside the same span of
// the event loop without it.
#include "bench_support.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_desktop_source.h"
#include "platform/sim/views/sim_desktop_view.h"
#include "platform/sim/views/sim_menu_bar_clock.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ovinta {
namespace {

struct Desktop : bench::VirtualTime {
    SimMac mac;
    SimStatusBar statusBar;
    std::unique_ptr<SimDesktopView> view;

    Desktop() {
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        view = std::make_unique<SimDesktopView>(
            statusBar, [this] { return SimDesktopSource::picture(mac.desktop(), wall.now()); });
        QObject::connect(&mac, &SimMac::changed, view.get(), &SimDesktopView::refresh);
        view->setGeometry(QRect(QPoint(0, 0), view->desktopSize()));
        view->show();
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The whole widget painted into an image, as a screenshot does.
    void paint(QImage& into) {
        QPainter p(&into);
        view->render(&p);
    }
};

void BM_DesktopRepaint(benchmark::State& state) {
    Desktop d;
    QImage image(d.view->size(), QImage::Format_ARGB32_Premultiplied);
    d.paint(image);
    for (auto _ : state) {
        d.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()).toStdString());
}
BENCHMARK(BM_DesktopRepaint)->Unit(benchmark::kMillisecond);

// Another application comes to the front: the key window changes, everything else stays.
void BM_DesktopRepaintAfterActivation(benchmark::State& state) {
    Desktop d;
    QImage image(d.view->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<std::int32_t> pids;
    for (const auto& app : d.mac.workspace().runningApplications())
        if (app->activationPolicy() == ActivationPolicy::regular) pids.push_back(app->processIdentifier());
    std::size_t next = 0;
    for (auto _ : state) {
        d.mac.desktop().activate(pids[next++ % pids.size()]);
        d.view->refresh();
        d.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DesktopRepaintAfterActivation)->Unit(benchmark::kMillisecond);

// What the panel's first show costs the desktop: a frameless floating window appears over the
// active desktop window and the events that follow are handled (repaints among them).
void BM_PanelFirstShow(benchmark::State& state) {
    Desktop d;
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus);
    panel.setAttribute(Qt::WA_ShowWithoutActivating);
    panel.setGeometry(900, 300, 800, 200);
    for (auto _ : state) {
        state.PauseTiming();
        panel.hide();
        d.view->activateWindow();
        d.settle();
        state.ResumeTiming();
        panel.show();
        d.settle();
    }
}
BENCHMARK(BM_PanelFirstShow)->Unit(benchmark::kMillisecond);

// Runs the real event loop for `span`, with `job` (when given) after the first 50 ms; answers what
// the process's threads spent meanwhile.
bench::ThreadCost loopFor(std::chrono::milliseconds span, const std::function<void()>& job) {
    const bench::ThreadCost before = bench::threadCost();
    const double cpu = bench::processCpuMs();
    QEventLoop loop;
    if (job) QTimer::singleShot(50, &loop, job);
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
    bench::ThreadCost spent = bench::threadCost();
    spent.wakeUps -= before.wakeUps;
    spent.cpuMs = bench::processCpuMs() - cpu;
    return spent;
}

// The wall clock turns a minute and the menu bar's clock reads the desktop again; what follows (the
// repaint, the helpers it wakes) is counted until the loop is idle.
void BM_ClockMinuteTick(benchmark::State& state) {
    Desktop d;
    SimMenuBarClock clock(*d.view, d.executor, d.wall);
    const auto span = std::chrono::milliseconds(400);
    loopFor(span, {});
    std::vector<double> wakeUps, cpu;
    for (auto _ : state) {
        const bench::ThreadCost tick = loopFor(span, [&d] { d.executor.advance(std::chrono::minutes(1)); });
        const bench::ThreadCost idle = loopFor(span, {});
        wakeUps.push_back(double(tick.wakeUps - idle.wakeUps));
        cpu.push_back(tick.cpuMs - idle.cpuMs);
        state.SetIterationTime((tick.cpuMs - idle.cpuMs) / 1000.0);
    }
    state.counters["wakeups"] = bench::median(wakeUps);
    state.counters["cpu_ms"] = bench::median(cpu);
}
BENCHMARK(BM_ClockMinuteTick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
