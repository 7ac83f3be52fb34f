// The key filter's decision per event, and the whole tap path of one event: from injection
// through the tap thread's decision to the delivery handed to the main executor.
#include "bench_support.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_event_system.h"
#include "runtime/virtual_executor.h"
#include "shortcuts/shortcut_filter.h"
#include "shortcuts/shortcut_tap.h"

#include <QCoreApplication>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

namespace F = EventFlags;
constexpr std::uint64_t lcmd = F::command | F::leftCommandDevice;

// A whole Command-Tab session: open, step, repeat, arrows, a key of the front app, release.
const InputEvent session[] = {
    InputEvent::flagsChanged(KeyCode::leftCommand, lcmd),
    InputEvent::keyDown(KeyCode::tab, lcmd),
    InputEvent::keyDown(KeyCode::tab, lcmd, true),
    InputEvent::keyUp(KeyCode::tab, lcmd),
    InputEvent::flagsChanged(KeyCode::leftShift, lcmd | F::shift),
    InputEvent::keyDown(KeyCode::tab, lcmd | F::shift),
    InputEvent::keyUp(KeyCode::tab, lcmd | F::shift),
    InputEvent::flagsChanged(KeyCode::leftShift, lcmd),
    InputEvent::keyDown(KeyCode::rightArrow, lcmd),
    InputEvent::keyUp(KeyCode::rightArrow, lcmd),
    InputEvent::flagsChanged(KeyCode::leftCommand, 0),
    InputEvent::keyDown(40, 0),
    InputEvent::keyUp(40, 0),
};
constexpr int sessionLength = int(std::size(session));

std::vector<RuleShortcut> someRules(int n) {
    std::vector<RuleShortcut> rules;
    for (int i = 0; i < n; ++i)
        rules.push_back({QUuid::createUuid(), KeyBinding{i % 2 ? KeyBinding::Scope::panel : KeyBinding::Scope::global,
                                                         ShortcutOptions::Key{std::int64_t(i % 40), "X"},
                                                         F::control | F::option, KeyBinding::CommandSide::either}});
    return rules;
}

void BM_FilterDecision(benchmark::State& state) {
    ShortcutFilter filter;
    filter.bindings = someRules(int(state.range(0)));
    const Instant now(std::chrono::seconds(1));
    int i = 0;
    for (auto _ : state) {
        const InputEvent& e = session[i];
        auto r = filter.handle(e.type, e.keyCode, e.flags, e.autorepeat, now);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % sessionLength;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilterDecision)->Arg(0)->Arg(20);

// inject() waits for the tap thread's answer, so this is the round trip of every key the user
// types: hand-off to the tap thread, lock, decision, posting the action, answer back.
void BM_TapDecideAndDeliver(benchmark::State& state) {
    VirtualExecutor executor;
    VirtualWallClock wall(executor.virtualClock(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    RuntimeScope scope(executor, wall);
    SimEventSystem events;
    MemoryDefaults defaults;
    ShortcutTap tap(events, defaults);
    std::int64_t actions = 0;
    tap.onAction = [&](const ShortcutFilter::Action&, std::optional<Instant>) { ++actions; };
    tap.setBindings(someRules(20), false);
    tap.start();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.inject(session[i]));
        if (++i == sessionLength) {
            i = 0;
            state.PauseTiming();
            executor.runUntilIdle();
            events.clearHistory();
            state.ResumeTiming();
        }
    }
    executor.runUntilIdle();
    state.SetItemsProcessed(state.iterations());
    state.counters["actions"] = double(actions);
}
BENCHMARK(BM_TapDecideAndDeliver)->UseRealTime();

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QCoreApplication)
