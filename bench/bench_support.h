#pragma once
// What the benchmark programs share: a busy simulated desktop, an executor that times the
// main thread's slices, what a process's threads have cost, sections timed side by side with
// their references, and a main that runs the benchmarks inside a GUI application on the offscreen
// platform (at a device pixel ratio when asked).
#include "platform/host/image_memory.h"
#include "platform/sim/sim_scenario.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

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
    bool waitUntil(Instant deadline, const std::stop_token& stop) override { return inner_.waitUntil(deadline, stop); }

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

// What the threads of a process have cost so far. Every context switch of a thread, voluntary or
// not, is one wake-up; a thread that ended is no longer counted, so compare over short spans.
struct ThreadCost {
    std::int64_t wakeUps = 0;
    double cpuMs = 0;
    int threads = 0;
};
inline ThreadCost threadCost(pid_t pid = ::getpid()) {
    ThreadCost cost;
    const double msPerTick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        if (!status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
        ++cost.threads;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                cost.wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        // After the command's closing parenthesis: state is field 3, utime and stime 14 and 15.
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 12) cost.cpuMs += double(after[11].toLongLong() + after[12].toLongLong()) * msPerTick;
    }
    return cost;
}

// The CPU time of every thread of this process, to the nanosecond.
inline double processCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// The CPU time of the calling thread alone.
inline double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// Sections timed side by side in every iteration of one benchmark, so that the measured code and
// its references meet the shared machine in the same state: each is reported in mean
// milliseconds, and the first as a multiple of each other one ("x_<name>").
class SideBySide {
public:
    explicit SideBySide(std::vector<std::string> names) : names_(std::move(names)), seconds_(names_.size(), 0.0) {}

    // Runs `work` as the section's part of this iteration; its seconds.
    template <typename Work>
    double time(std::size_t section, Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds_[section] += s;
        return s;
    }

    void report(benchmark::State& state) const {
        const double n = std::max(double(state.iterations()), 1.0);
        for (std::size_t i = 0; i < names_.size(); ++i) {
            state.counters[names_[i] + "_ms"] = seconds_[i] / n * 1000;
            if (i > 0 && seconds_[i] > 0) state.counters["x_" + names_[i]] = seconds_[0] / seconds_[i];
        }
    }

private:
    std::vector<std::string> names_;
    std::vector<double> seconds_;
};

// Runs the benchmarks inside an application object of that type (the offscreen platform unless
// one is set), its screens at `devicePixelRatio` device pixels per pixel unless QT_SCALE_FACTOR
// says otherwise.
template <typename Application = QGuiApplication>
int runInside(int argc, char** argv, double devicePixelRatio = 1) {
    // As the program itself does.
    keepFreedImagesForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (devicePixelRatio != 1 && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(devicePixelRatio));
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The middle of the samples; of an even count, the mean of the two middle ones.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace ovinta::bench

#define OVINTA_BENCHMARK_MAIN(Application) \
    int main(int argc, char** argv) { return ovinta::bench::runInside<Application>(argc, argv); }
// The same at a device pixel ratio (Retina: 2).
#define OVINTA_BENCHMARK_MAIN_AT(Application, devicePixelRatio) \
    int main(int argc, char** argv) { return ovinta::bench::runInside<Application>(argc, argv, devicePixelRatio); }
