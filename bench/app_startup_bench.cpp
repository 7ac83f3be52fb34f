// Start-up of the program on the simulated Mac with the default scenario: from the creation of
// the coordinator (its owned objects, the stored preferences, the histories) to the end of the
// start-up sequence (updater, lid, launcher, rules, subscriptions, observers, the switching tap
// installed, and the queued opening of the settings window).
#include "bench_support.h"
#include "app/switcher.h"
#include "support/simulated_switcher_environment.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_updater.h"
#include "runtime/virtual_executor.h"
#include "shortcuts/shortcut_tap.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
