// The runtime's hot paths: posting jobs to the main executor and running tasks through it.
#include "bench_support.h"
#include "runtime/task.h"
#include "runtime/virtual_executor.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

// Each benchmark queues work on a virtual executor and drains it within the same iteration, so
// sleeps cost no real waiting. Jobs and coroutines write to the benchmark's locals by reference
// and so must finish before it returns.
struct Runtime : bench::VirtualTime {
    Runtime() : VirtualTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC)) {}
};

void BM_PostAndRun(benchmark::State& state) {
    Runtime rt;
    const auto batch = state.range(0);
    std::int64_t sum = 0;
    for (auto _ : state) {
        // The index is copied into the job because the loop variable is gone by the time the
        // executor runs it.
        for (std::int64_t i = 0; i < batch; ++i) rt.executor.post([&sum, i] { sum += i; });
        rt.executor.runUntilIdle();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostAndRun)->Arg(1)->Arg(64)->Arg(1024);

Task<int> leaf(int v) { co_return v + 1; }

Task<void> chain(int depth, int& out) {
    int v = 0;
    // Each await starts a new leaf that adds 1: depth 8 runs nine coroutines and leaves 8 in out,
    // while depth 0 measures the bare spawn.
    for (int i = 0; i < depth; ++i) v = co_await leaf(v);
    out = v;
}

void BM_SpawnTaskWithAwaits(benchmark::State& state) {
    Runtime rt;
    int out = 0;
    for (auto _ : state) {
        spawn(chain(static_cast<int>(state.range(0)), out));
        rt.executor.runUntilIdle();
    }
    benchmark::DoNotOptimize(out);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnTaskWithAwaits)->Arg(0)->Arg(8);

void BM_SleepAndWake(benchmark::State& state) {
    Runtime rt;
    const auto count = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < count; ++i) {
            // The number is a parameter, so it is copied into the coroutine frame; a capture would
            // die with the temporary lambda.
            spawn([](std::int64_t n) -> Task<void> { co_await sleepFor(std::chrono::milliseconds(n % 50)); }(i));
        }
        // The longest sleep is 49 ms, so 100 ms wakes them all.
        rt.executor.advance(100ms);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SleepAndWake)->Arg(100);

}  // namespace
}  // namespace ovinta

BENCHMARK_MAIN();
