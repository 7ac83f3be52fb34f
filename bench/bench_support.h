#pragma once
// What the benchmark programs share: a busy simulated desktop, an executor that times the
// main thread's slices, and a main that runs the benchmarks inside a GUI application on the
// offscreen platform.
#include "platform/sim/sim_scenario.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace ovinta::bench {

// `apps` applications of `windowsPerApp` windows each on one Retina screen, with process
// identifiers from `firstPid`, every permission granted. With `someUntitled` every third window
// has no title, so matching falls back to frames.
inline SimScenario busyDesktop(int apps, int windowsPerApp, qint32 firstPid = 501, bool someUntitled = false) {
    SimScenario s;
    s.screens.push_back({1, QStringLiteral("Skjerm"), QRectF(0, 0, 3024, 1964), {}, 2.0, true});
    s.permissions[QStringLiteral("accessibility")] = true;
    s.permissions[QStringLiteral("screenRecording")] = true;
    for (int a = 0; a < apps; ++a) {
        SimDesktop::App app;
        app.pid = firstPid + a;
        app.name = QStringLiteral("App %1").arg(a);
        app.bundleIdentifier = QStringLiteral("bench.app%1").arg(a);
        s.applications.push_back(app);
        for (int w = 0; w < windowsPerApp; ++w) {
            SimDesktop::Window win;
            win.pid = app.pid;
            win.title = someUntitled && w % 3 == 2 ? QString() : QStringLiteral("Dokument %1").arg(w);
            win.frame = QRectF(20 * w, 30 * w, 900 + 10 * w, 700 + 5 * w);
            s.windows.push_back(win);
        }
    }
    return s;
}

// Virtual time in scope for a benchmark's world: a base, so it is in place before the members that
// need it.
struct VirtualTime {
    explicit VirtualTime(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC))
        : wall(executor.virtualClock(), std::move(start)) {}
    VirtualExecutor executor;
    VirtualWallClock wall;
    RuntimeScope scope{executor, wall};
};

// Forwards to the virtual executor and times every job it runs: each is one uninterrupted slice
// of main-thread work.
class TimedExecutor final : public MainExecutor {
public:
    explicit TimedExecutor(VirtualExecutor& inner) : inner_(inner) {}

    void post(Job job) override { inner_.post(wrap(std::move(job))); }
    TimerId schedule(Instant deadline, Duration tolerance, Job job) override {
        return inner_.schedule(deadline, tolerance, wrap(std::move(job)));
    }
    void cancel(TimerId id) override { inner_.cancel(id); }
    const ContinuousClock& clock() const override { return inner_.clock(); }
    bool isMainThread() const override { return inner_.isMainThread(); }
    void beginExternalWork() override { inner_.beginExternalWork(); }
    void endExternalWork() override { inner_.endExternalWork(); }
    void blockUntil(Instant deadline) override { inner_.blockUntil(deadline); }

    // Times work the benchmark itself does on the main thread.
    template <typename F>
    void timed(F&& f) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        note(std::chrono::steady_clock::now() - t0);
    }
    void note(std::chrono::steady_clock::duration d) { longest = std::max(longest, d); }

    std::chrono::steady_clock::duration longest{};

private:
    Job wrap(Job job) {
        return [this, job = std::move(job)] { timed(job); };
    }
    VirtualExecutor& inner_;
};

// Virtual time whose main-thread slices are timed.
struct TimedVirtualTime {
    VirtualExecutor executor;
    TimedExecutor timed{executor};
    VirtualWallClock wall{executor.virtualClock(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
    RuntimeScope scope{timed, wall};
};

// Runs the benchmarks inside an application object of that type (the offscreen platform unless
// one is set).
template <typename Application = QGuiApplication>
int runInside(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace ovinta::bench

#define OVINTA_BENCHMARK_MAIN(Application) \
    int main(int argc, char** argv) { return ovinta::bench::runInside<Application>(argc, argv); }
