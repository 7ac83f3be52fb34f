// The window model's hot paths on a simulated desktop of 40 applications with 10 windows each,
// one of which never answers: the parallel snapshot read, the thumbnail matching, the ordering,
// and the memory the thumbnail store holds.
#include "bench_support.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "runtime/task.h"
#include "runtime/virtual_executor.h"
#include "windows/window_access.h"
#include "windows/window_snapshot.h"
#include "windows/window_thumbnails.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

constexpr int appCount = 40;
constexpr int windowsPerApp = 10;
constexpr qint32 hungPid = 520;

// One simulated desktop on its own clock. The application with hungPid is set never to respond, so
// a read over all pids has to wait out its timeout.
struct Desktop : bench::VirtualTime {
    SimMac mac;
    std::vector<qint32> pids;

    Desktop() : VirtualTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC)) {
        SimScenario s = bench::busyDesktop(appCount, windowsPerApp, 501, true);
        for (const auto& app : s.applications) pids.push_back(app.pid);
        mac.load(s);
        mac.desktop().setResponseDelay(hungPid, SimDesktop::never);
    }
    // These are plain pointers into mac, so whatever is built from them must not outlive this
    // desktop.
    WindowServices services() {
        return {&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
    }
    // Runs the task to its end; the hung application's timeout passes in virtual time.
    template <typename T>
    T run(Task<T> task, Duration* virtualTime = nullptr) {
        Instant start = executor.now();
        auto handle = spawn(std::move(task));
        // Work that is ready runs first; after that the clock moves in 10 ms steps, so a wait that
        // ends at 25 ms is reported as 30 ms. The loop has no limit, so the task must be one that
        // finishes.
        executor.runUntilIdle();
        while (!handle.isDone()) executor.advance(10ms);
        if (virtualTime) *virtualTime = executor.now() - start;
        return *handle.result();
    }
};

// Built on the first call and shared by the benchmarks, which fetch it before their timing loop so
// that loading the scenario is not measured.
Desktop& desktop() {
    static Desktop d;
    return d;
}

void BM_SnapshotRead(benchmark::State& state) {
    auto& d = desktop();
    const bool images = state.range(0) != 0;
    Duration waited{};
    std::size_t windows = 0;
    for (auto _ : state) {
        auto snapshot = d.run(WindowSnapshot::read(d.services(), d.pids, images), &waited);
        // Counted anew for each snapshot, so the counter gives the size of the last one and not a
        // sum over the iterations.
        windows = 0;
        for (auto& [_, g] : snapshot.groups) windows += g.size();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["windows"] = double(windows);
    state.counters["virtualMs"] = milliseconds(waited);
}
// Argument 0 reads without images, 1 with them. The wall clock, not the CPU time of the calling
// thread, decides how many iterations run.
BENCHMARK(BM_SnapshotRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailMatching(benchmark::State& state) {
    auto& d = desktop();
    auto snapshot = d.run(WindowSnapshot::read(d.services(), d.pids, false));
    // Regrouped outside the loop, so only the matching is timed. An application with an empty
    // group gets no entry, since the first push_back makes the key.
    std::map<qint32, std::vector<WindowRef>> windows;
    for (auto& [pid, g] : snapshot.groups)
        for (auto& w : g) windows[pid].push_back(w.ref);
    // Filled straight from the simulated window list, without capturing. Windows outside layer 0
    // are left out, and an empty title stays unset.
    std::vector<ShareableWindow> captures;
    for (auto& w : d.mac.desktop().windows()) {
        if (w.layer != 0) continue;
        ShareableWindow c;
        c.windowID = w.number;
        c.ownerPID = w.pid;
        if (!w.title.isEmpty()) c.title = w.title;
        c.frame = w.frame;
        captures.push_back(c);
    }
    std::size_t keys = 0;
    for (auto _ : state) {
        auto matched = WindowSnapshot::assemble(windows, captures);
        keys = matched.requests.size();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["keys"] = double(keys);
    state.SetItemsProcessed(state.iterations() * std::int64_t(captures.size()));
}
BENCHMARK(BM_ThumbnailMatching)->Unit(benchmark::kMicrosecond);

void BM_OrderingRecentWindows(benchmark::State& state) {
    auto& d = desktop();
    auto snapshot = d.run(WindowSnapshot::read(d.services(), d.pids, false));
    WindowSnapshot::Ordering ordering{GalleryConfiguration::WindowOrder::recentWindows, {}};
    // Takes identities in group order until there are 256; windows without one are skipped, and
    // those beyond the limit stay out of the recent list.
    for (auto& [_, g] : snapshot.groups)
        for (auto& w : g)
            if (ordering.recent.size() < 256 && w.ref.identity) ordering.recent.push_back(*w.ref.identity);
    for (auto _ : state) benchmark::DoNotOptimize(ordering.rows(d.pids, snapshot.groups));
}
BENCHMARK(BM_OrderingRecentWindows)->Unit(benchmark::kMicrosecond);

// Captures every window (the hung application's are not listed), then ends the session the way
// the catalog does; the store keeps at most twelve images whatever was captured.
void BM_ThumbnailMemory(benchmark::State& state) {
    auto& d = desktop();
    auto snapshot = d.run(WindowSnapshot::read(d.services(), d.pids, true));
    std::vector<WindowThumbnails::Key> keys = snapshot.requests.keys();
    qint64 capturedBytes = 0, heldBytes = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        WindowThumbnails shared(d.services());
        WindowThumbnails session(d.services());
        auto images = d.run(session.capture(keys, snapshot.requests));
        capturedBytes = 0;
        for (auto& [_, image] : images) capturedBytes += image.sizeInBytes();
        // The local map still holds the images, so the session store can be emptied before the
        // shared one picks what to remember.
        session.purge();
        shared.remember(images, snapshot.groups, WindowThumbnails::preparedLifetime);
        // Both figures have to be read before the purge below empties the store.
        held = shared.recent().size();
        heldBytes = shared.rememberedBytes();
        shared.purge();
        d.executor.runUntilIdle();
    }
    state.counters["captured"] = double(keys.size());
    state.counters["capturedMB"] = double(capturedBytes) / (1024 * 1024);
    state.counters["heldImages"] = double(held);
    state.counters["heldMB"] = double(heldBytes) / (1024 * 1024);
    // The ceiling to compare heldMB with: at twelve images, 12 × 540 × 460 × 4 is 11,923,200
    // bytes, or about 11.4 MB.
    state.counters["boundMB"] = double(WindowThumbnails::rememberedLimit) * 540 * 460 * 4 / (1024 * 1024);
}
BENCHMARK(BM_ThumbnailMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
