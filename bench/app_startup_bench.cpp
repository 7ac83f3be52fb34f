// Start-up of the program on the simulated Mac with the default scenario: from the creation of
// the coordinator (its owned objects, the stored preferences, the histories) to the end of the
// start-up sequence (updater, lid, launcher, rules, subscriptions, observers, the switching tap
// installed, and the queued opening of the settings window). Then the whole built program as a
// process, headless as scripts/run plays it with an empty script, beside an empty Qt program that
// shows one window of the desktop's size, and what the program costs while it idles.
#include "bench_support.h"
#include "app/switcher.h"
#include "support/simulated_switcher_environment.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "platform/sim/sim_updater.h"
#include "runtime/virtual_executor.h"
#include "shortcuts/shortcut_tap.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace ovinta {
namespace {

// With an update feed, so start-up creates the updater too.
struct Platform : test::SimulatedPlatform {
    Platform() {
        standIns.bundle.setInfoValue(QStringLiteral("SUFeedURL"), QStringLiteral("https://updates.ovinta.invalid/appcast.xml"));
    }
};

void BM_StartUp(benchmark::State& state) {
    Platform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto defaults = std::make_unique<MemoryDefaults>();
        defaults->set(QStringLiteral("switcher.enabled"), true);
        state.ResumeTiming();

        auto switcher = std::make_unique<Switcher>(platform.environment(*defaults));
        switcher->applicationDidFinishLaunching();
        platform.executor.runUntilIdle();
        if (!switcher->access().running()) state.SkipWithError("the switcher did not start");

        state.PauseTiming();
        switcher->applicationWillTerminate();
        switcher.reset();
        platform.executor.advance(std::chrono::seconds(1));
        platform.executor.runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

// A program started as a process of its own, its errors thrown away; its output is read for the
// moment it says its first line.
class Process {
public:
    Process(const QString& program, const QStringList& arguments, const QStringList& environment) {
        std::vector<QByteArray> args{QFile::encodeName(program)};
        for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
        std::vector<QByteArray> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const QString& e : environment) env.push_back(e.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int output[2] = {-1, -1};
        if (::pipe2(output, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        started_ = std::chrono::steady_clock::now();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        output_ = output[0];
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept
        : pid_(std::exchange(other.pid_, 0)), output_(std::exchange(other.output_, -1)), started_(other.started_) {}
    ~Process() {
        if (pid_ != 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (output_ >= 0) ::close(output_);
    }
    pid_t pid() const { return pid_; }

    struct End {
        double readyMs = 0;  // to the end of its first line of output
        double wallMs = 0;
        double cpuMs = 0;
        int exitCode = -1;
    };
    // Waits for the end: when it said its first line, how long it ran and what CPU its threads used.
    End wait() {
        End end;
        if (pid_ == 0) return end;
        // Read to the end, so that the process never waits on a full pipe.
        bool said = false;
        char buffer[4096];
        for (ssize_t n; output_ >= 0 && (n = ::read(output_, buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (!said && std::find(buffer, buffer + n, '\n') != buffer + n) {
                said = true;
                end.readyMs =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
            }
        }
        int status = 0;
        rusage usage{};
        if (::wait4(pid_, &status, 0, &usage) != pid_) return end;
        pid_ = 0;
        end.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
        end.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return end;
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::chrono::steady_clock::time_point started_;
};

// A headless run of the built program on a fresh defaults folder, as scripts/run starts it, with
// the script given.
struct HeadlessRun {
    explicit HeadlessRun(const QByteArray& script) {
        QFile file(dir.filePath(QStringLiteral("script.json")));
        if (file.open(QIODevice::WriteOnly)) file.write(script);
    }
    Process start() {
        const QString config = dir.filePath(QStringLiteral("config-%1").arg(++runs));
        QDir().mkpath(config);
        return Process(QStringLiteral(OVINTA_BUNDLE_DIR "/Contents/MacOS/ovinta"),
                       {QStringLiteral("--verify"), QStringLiteral("--probe")},
                       {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("XDG_CONFIG_HOME=") + config,
                        QStringLiteral("OVINTA_SCRIPT=") + dir.filePath(QStringLiteral("script.json")),
                        QStringLiteral("OVINTA_SCREENSHOTS=") + dir.filePath(QStringLiteral("screenshots"))});
    }
    QTemporaryDir dir;
    int runs = 0;
};

// The default scenario's desktop at one pixel per point, as a headless run shows it.
QSize desktopSize() {
    auto read = SimScenario::fromFile(QStringLiteral(OVINTA_BUNDLE_DIR "/Contents/Resources/scenarios/default.json"));
    QRectF desktop;
    if (auto* scenario = std::get_if<SimScenario>(&read))
        for (const auto& screen : scenario->screens) desktop = desktop.united(screen.frame);
    return desktop.toAlignedRect().size();
}

// Launch to ready: the program with an empty script says where its screenshots go once it has
// started, shown its desktop and played the script, and then ends; the empty window program says
// "ready" once its window is painted. Both are timed to that line (ready) and to their end (wall,
// the exit included). In turn, so the ratios hold on a busy machine; the counters are medians, the
// ratios those of each pair.
void BM_ProcessStartUp(benchmark::State& state) {
    HeadlessRun run("[]");
    const QSize size = desktopSize();
    const QStringList windowSize{QString::number(size.width()), QString::number(size.height())};
    std::vector<double> ready, emptyReady, readyRatio, wall, cpu, emptyWall, emptyCpu, wallRatio, cpuRatio;
    for (auto _ : state) {
        const Process::End program = run.start().wait();
        const Process::End empty =
            Process(QStringLiteral(OVINTA_EMPTY_WINDOW), windowSize, {QStringLiteral("QT_QPA_PLATFORM=offscreen")})
                .wait();
        if (program.exitCode != 0 || empty.exitCode != 0 || program.readyMs <= 0 || empty.readyMs <= 0) {
            state.SkipWithError("a run did not end well");
            break;
        }
        state.SetIterationTime(program.readyMs / 1000.0);
        ready.push_back(program.readyMs);
        emptyReady.push_back(empty.readyMs);
        readyRatio.push_back(program.readyMs / empty.readyMs);
        wall.push_back(program.wallMs);
        cpu.push_back(program.cpuMs);
        emptyWall.push_back(empty.wallMs);
        emptyCpu.push_back(empty.cpuMs);
        wallRatio.push_back(program.wallMs / empty.wallMs);
        cpuRatio.push_back(program.cpuMs / empty.cpuMs);
    }
    state.counters["ready_ms"] = bench::median(ready);
    state.counters["empty_ready_ms"] = bench::median(emptyReady);
    state.counters["ready_ratio"] = bench::median(readyRatio);
    state.counters["wall_ms"] = bench::median(wall);
    state.counters["cpu_ms"] = bench::median(cpu);
    state.counters["empty_wall_ms"] = bench::median(emptyWall);
    state.counters["empty_cpu_ms"] = bench::median(emptyCpu);
    state.counters["wall_ratio"] = bench::median(wallRatio);
    state.counters["cpu_ratio"] = bench::median(cpuRatio);
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}
BENCHMARK(BM_ProcessStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The program idling with the switcher on, after its start has settled: thread wake-ups and CPU per
// second. No minute of the wall clock turns inside the span measured (the menu bar's clock).
void BM_ProcessIdle(benchmark::State& state) {
    HeadlessRun run(R"([{"wait": 8000}])");
    constexpr auto settle = std::chrono::seconds(2);
    constexpr double spanSeconds = 4;
    std::vector<double> wakeUps, cpu;
    for (auto _ : state) {
        Process program = run.start();
        std::this_thread::sleep_for(settle);
        const auto minuteLeft = [] {
            const qint64 ms = QDateTime::currentMSecsSinceEpoch() % 60000;
            return std::chrono::milliseconds(60000 - ms);
        };
        if (minuteLeft() < std::chrono::milliseconds(qint64(spanSeconds * 1000) + 500))
            std::this_thread::sleep_for(minuteLeft() + std::chrono::milliseconds(500));
        const bench::ThreadCost before = bench::threadCost(program.pid());
        std::this_thread::sleep_for(std::chrono::duration<double>(spanSeconds));
        const bench::ThreadCost after = bench::threadCost(program.pid());
        if (before.threads == 0 || after.threads == 0) {
            state.SkipWithError("the program ended early");
            break;
        }
        wakeUps.push_back(double(after.wakeUps - before.wakeUps) / spanSeconds);
        cpu.push_back((after.cpuMs - before.cpuMs) / spanSeconds);
    }
    state.counters["wakeups_per_s"] = bench::median(wakeUps);
    state.counters["cpu_ms_per_s"] = bench::median(cpu);
}
BENCHMARK(BM_ProcessIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
