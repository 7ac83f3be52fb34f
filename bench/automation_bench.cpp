// The automation engine's hot paths: activating many rules (each keyboard rule is checked
// against every other for overlaps, so the cost grows with the square of their number), the
// stored form of the rule list, and a burst of new files in a watched folder on the host's file
// system (inotify, listings and settle readings off the main thread), on virtual time, with the
// listings, the settle tasks and the main thread's longest busy slice.
#include "automation/action_runner.h"
#include "automation/automation_store.h"
#include "automation/folder_observer.h"
#include "bench_support.h"
#include "platform/host/host_folder_watch.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_pasteboard.h"
#include "runtime/json_coding.h"
#include "support/recording_folder_watch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

// Runs nothing: the benchmarks measure the engine around the steps.
class IdleRunner final : public StepRunner {
public:
    Task<std::optional<StepError>> run(ActionStep, std::optional<QUrl>, Pasteboard&) override { co_return std::nullopt; }
};

// `count` valid rules: keyboard rules with combinations of their own, every fifth a folder rule.
std::vector<AutomationRule> manyRules(int count, const QString& folder) {
    std::vector<AutomationRule> rules;
    for (int i = 0; i < count; ++i) {
        AutomationRule rule;
        rule.name = QStringLiteral("Regel %1").arg(i);
        rule.steps[0].target = QUrl::fromLocalFile(folder);
        if (i % 5 == 4) {
            rule.trigger = AutomationRule::Trigger::file;
            rule.directory = QUrl::fromLocalFile(folder);
            rule.steps[0].kind = ActionStep::Kind::path;
        } else {
            const std::uint64_t modifiers[] = {0x180000, 0x140000, 0x1C0000, 0x0C0000};
            rule.binding = KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{i % 100, QStringLiteral("T")},
                                      modifiers[(i / 100) % 4], KeyBinding::CommandSide::either};
        }
        rules.push_back(rule);
    }
    return rules;
}

struct Store {
    bench::VirtualTime time;
    QTemporaryDir dir;
    MemoryDefaults defaults;
    SimPasteboard pasteboard;
    SimEventSystem events;
    HostFolderWatch folders;
    std::unique_ptr<AutomationStore> store;

    explicit Store(int rules) {
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(manyRules(rules, dir.path())));
        AutomationEnvironment environment{
            defaults, pasteboard, events,
            [this](FolderObserver::Request request) { return FolderObserver::start(folders, std::move(request)); },
            std::make_shared<IdleRunner>()};
        store = std::make_unique<AutomationStore>(std::move(environment));
        store->updateBindings = [](const std::vector<RuleShortcut>&) { return true; };
    }
};

// With what it posts: the superseded observer's tasks ending.
void BM_Activate(benchmark::State& state) {
    Store s(int(state.range(0)));
    for (auto _ : state) {
        s.store->activate();
        s.time.executor.runUntilIdle();
    }
    state.counters["problems"] = double(s.store->problems().size());
}
BENCHMARK(BM_Activate)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_EncodeRules(benchmark::State& state) {
    const auto rules = manyRules(int(state.range(0)), QStringLiteral("/Users/bruker/Skrivebord"));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = encodeJson(rules);
        bytes = encoded->size();
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeRules)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DecodeRules(benchmark::State& state) {
    const QByteArray stored = *encodeJson(manyRules(int(state.range(0)), QStringLiteral("/Users/bruker/Skrivebord")));
    for (auto _ : state) {
        auto rules = decodeJson<std::vector<AutomationRule>>(stored);
        benchmark::DoNotOptimize(rules);
    }
}
BENCHMARK(BM_DecodeRules)->Arg(200)->Unit(benchmark::kMicrosecond);

// 1,000 files written into a watched folder in bursts of 100, the kernel's events taken after
// each burst, 5 ms of virtual time apart; then time runs until every file is reported.
void BM_FolderBurst(benchmark::State& state) {
    const int files = int(state.range(0));
    double listings = 0, settles = 0, longestMs = 0, reportedAll = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::TimedVirtualTime time;
        auto& executor = time.executor;
        auto& timed = time.timed;
        QTemporaryDir dir;
        HostFolderWatch host;
        test::RecordingFolderWatch watch{host};
        int reported = 0;
        FolderObserver::Request request;
        request.folder = QUrl::fromLocalFile(dir.path());
        request.receive = [&reported](const ArrivingFile&) { ++reported; };
        auto observer = FolderObserver::start(watch, std::move(request));
        executor.runUntilIdle();
        state.ResumeTiming();

        for (int i = 0; i < files; ++i) {
            QFile f(dir.filePath(QStringLiteral("fil %1.txt").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write("data");
            f.close();
            if (i % 100 == 99) {
                timed.timed([&host] { host.drain(); });
                executor.advance(5ms);
            }
        }
        timed.timed([&host] { host.drain(); });
        for (int step = 0; step < 100 && reported < files; ++step) executor.advance(100ms);

        state.PauseTiming();
        listings = watch.listings;
        settles = reported;
        longestMs = std::chrono::duration<double, std::milli>(timed.longest).count();
        reportedAll = reported == files;
        observer->stop();
        observer.reset();
        executor.runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["listings"] = listings;
    state.counters["settleTasks"] = settles;
    state.counters["allReported"] = reportedAll;
    state.counters["longestMainSliceMs"] = longestMs;
}
BENCHMARK(BM_FolderBurst)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
