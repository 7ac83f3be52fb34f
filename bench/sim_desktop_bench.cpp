// The simulated desktop window at one pixel per point (the default scenario, as a headless run
// shows it): a full repaint as it stands, a repaint after the front application changed, and a
// frameless top-level of the program shown over it and hidden again with the events that follow.
#include "bench_support.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_desktop_source.h"
#include "platform/sim/views/sim_desktop_view.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
