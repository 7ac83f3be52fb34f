// One lid close on the simulated built-in screen (1512 x 982): the lid moves from 110 to 5 degrees
// over 1.5 s of virtual time with "Slør" as the closing style, through the real sensor, feed,
// controller, overlay window and renderer. Reported: the frames shown, the longest main-thread
// slice, and the time from the transition's start (the capture) to the first frame on screen;
// beside them, measured in the same iterations, one frame of the same effect drawn and read back at
// that size, and the still's pyramid alone. The GL context needs an X server: run under xvfb-run.
#include "bench_support.h"
#include "lid/lid_controller.h"
#include "lid/lid_pyramid.h"
#include "lid/lid_renderer.h"
#include "lid/views/lid_overlay_view.h"
#include "platform/screen_capture.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_lid_sensor.h"
#include "platform/sim/sim_mac.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <optional>

namespace ovinta {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

QByteArray closeScenario() {
    return R"({ "screens": [ { "id": 1, "name": "Innebygd", "frame": [0, 0, 1512, 982], "builtIn": true,
                               "scale": 1, "maximumFramesPerSecond": 60 } ],
                "permissions": { "screenRecording": true },
                "lid": { "angle": 110 },
                "applications": [] })";
}

// Forwards to the real overlay window and notes when its frames reach the screen.
struct CountingWindow final : LidOverlayWindow {
    struct Log {
        int frames = 0;
        std::optional<Steady::time_point> first;
    };
    explicit CountingWindow(Log& log) : log(log), view(mainExecutor(), [](const QRectF& r) { return r; }) {}
    bool show(const ScreenInfo& screen, const LidPyramid* still, const LidEffect& effect, double amount,
              std::function<void(double)> presented) override {
        return view.show(screen, still, effect, amount, [this, presented = std::move(presented)](double x) {
            ++log.frames;
            if (!log.first) log.first = Steady::now();
            if (presented) presented(x);
        });
    }
    void setEffect(const LidEffect& effect) override { view.setEffect(effect); }
    double amount() const override { return view.amount(); }
    void setAmount(double amount) override { view.setAmount(amount); }
    void draw() override { view.draw(); }
    bool presented() const override { return view.presented(); }
    Log& log;
    LidOverlayView view;
};

// The simulated capture, noting when the overlay first asks for its still.
struct NotingCapture final : ScreenCapture {
    explicit NotingCapture(ScreenCapture& inner) : inner(inner) {}
    bool preflightAccess() const override { return inner.preflightAccess(); }
    bool requestAccess() override { return inner.requestAccess(); }
    void shareableContent(bool excluding, bool onScreen, ContentCompletion completion) override {
        if (!asked) asked = Steady::now();
        inner.shareableContent(excluding, onScreen, std::move(completion));
    }
    void captureImage(const CaptureFilter& filter, const CaptureConfiguration& configuration,
                      ImageCompletion completion) override {
        if (!asked) asked = Steady::now();
        inner.captureImage(filter, configuration, std::move(completion));
    }
    ScreenCapture& inner;
    std::optional<Steady::time_point> asked;
};

struct CloseWorld {
    bench::TimedVirtualTime time;
    SimMac mac;
    MemoryDefaults defaults;
    CountingWindow::Log log;
    std::optional<NotingCapture> capture;
    std::unique_ptr<LidController> controller;

    CloseWorld() {
        mac.load(std::get<SimScenario>(SimScenario::fromJson(closeScenario())));
        LidController::Environment e;
        e.defaults = &defaults;
        e.workspace = &mac.workspace();
        e.hid = &mac.hid();
        e.overlay.screens = &mac.screenService();
        capture.emplace(mac.screenCapture());
        e.overlay.capture = &*capture;
        e.overlay.displayOptions = &mac.displayOptions();
        e.overlay.makeWindow = [this] { return std::make_unique<CountingWindow>(log); };
        e.overlay.canRender = [] { return LidRenderer::shared() != nullptr; };
        defaults.set(LidController::enabledKey, true);
        controller = std::make_unique<LidController>(e);
        LidPreferences p;
        p.closing.style = LidStyle::blur;
        controller->setPreferences(p);
        controller->start();
        time.executor.runUntilIdle();
    }
    ~CloseWorld() {
        controller.reset();
        time.executor.runUntilIdle();
    }
};

void BM_LidClose(benchmark::State& state) {
    LidRenderer* renderer = LidRenderer::shared();
    if (!renderer) return state.SkipWithError("no GL context");
    const QSize size(1512, 982);
    QImage desktop(size, QImage::Format_ARGB32);
    {
        QPainter p(&desktop);
        p.fillRect(desktop.rect(), QColor(40, 90, 160));
    }
    const auto still = renderer->texture(desktop);
    LidEffect effect{LidStyle::blur, defaults(LidStyle::blur)};
    double frames = 0, longestMs = 0, firstFrameMs = 0, oneFrameMs = 0, pyramidMs = 0;
    for (auto _ : state) {
        CloseWorld world;
        auto& executor = world.time.executor;
        world.mac.lid()->moveTo(5, 1500ms);
        world.time.timed.longest = {};
        for (auto d = 0ms; d < 1600ms; d += 1ms) {
            executor.advance(1ms);
            // Paint events come from Qt's own loop; a real frame reaches the screen through them.
            world.time.timed.timed([] { QCoreApplication::processEvents(); });
        }
        frames += world.log.frames;
        longestMs += std::chrono::duration<double, std::milli>(world.time.timed.longest).count();
        if (world.capture->asked && world.log.first)
            firstFrameMs += std::chrono::duration<double, std::milli>(*world.log.first - *world.capture->asked).count();

        const auto t0 = Steady::now();
        benchmark::DoNotOptimize(renderer->renderImage(size, still.get(), effect, 0.5));
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(LidPyramid::of(desktop));
        const auto t2 = Steady::now();
        oneFrameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        pyramidMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = std::max(double(state.iterations()), 1.0);
    state.counters["frames"] = frames / n;
    state.counters["longestSlice_ms"] = longestMs / n;
    state.counters["captureToFirstFrame_ms"] = firstFrameMs / n;
    state.counters["oneFrame_ms"] = oneFrameMs / n;
    state.counters["pyramid_ms"] = pyramidMs / n;
    if (oneFrameMs > 0) state.counters["x_longestSlice_oneFrame"] = longestMs / oneFrameMs;
    if (pyramidMs + oneFrameMs > 0)
        state.counters["x_firstFrame_pyramidAndFrame"] = firstFrameMs / (pyramidMs + oneFrameMs);
}
BENCHMARK(BM_LidClose)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

int main(int argc, char** argv) {
    // GL wants the X server's platform; the offscreen one makes no core context.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    return ovinta::bench::runInside<QApplication>(argc, argv);
}
