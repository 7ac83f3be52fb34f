// The launcher's hot paths, each beside a reference in the same run: a scan of a simulated disk
// of 500 applications (wall time and the main thread's longest slice; reference: a plain walk of
// the same folders), the matcher over 2,000 items (reference: a case-insensitive substring filter
// of the same names) and the calculator on 160 bytes (reference: parsing a JSON array of the same
// size).
#include "bench_support.h"
#include "launcher/application_catalog.h"
#include "launcher/calculation.h"
#include "launcher/launch_item.h"
#include "platform/host/info_plist_bundles.h"
#include "platform/sim/sim_disk.h"
#include "platform/sim/sim_scenario.h"
#include "runtime/serial_executor.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace ovinta {
namespace {

// The disk is laid out once, outside the timed loop, so each iteration scans the same folders. The
// wall time comes from the two sections, while the longest slice is read from the iteration's own
// virtual time.
void BM_Scan(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    SimDisk disk(dir.path());
    SimScenario scenario;
    for (int i = 0; i < count; ++i) {
        SimDesktop::App app;
        app.name = QStringLiteral("Program %1").arg(i);
        // Every fifth program goes to the system folder. Of 500, 100 land there in 4 groups and
        // 400 in /Applications in 16 groups, 25 programs to a group, because i % 20 is a multiple
        // of 5 exactly when i is.
        const QString folder = i % 5 == 0 ? QStringLiteral("/System/Applications") : QStringLiteral("/Applications");
        app.bundlePath = folder + QStringLiteral("/Gruppe %1/Program %2.app").arg(i % 20).arg(i);
        // Only odd numbers enter the index, 250 of 500, so half of the programs are on the disk
        // without being listed there.
        if (i % 2) scenario.disk.indexed->append(app.bundlePath);
        scenario.applications.push_back(app);
    }
    disk.layOut(scenario);
    InfoPlistBundles bundles;
    SerialExecutor executor(QStringLiteral("bench"));
    bench::SideBySide sections({"scan", "walk"});
    double longestMs = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        bench::TimedVirtualTime time;
        sections.time(0, [&] {
            std::vector<LaunchItem> items;
            // The coroutine takes what it needs as parameters and captures nothing: parameters
            // live in its frame, whereas captures would live in the lambda object. The executor
            // and the output are references, so both must outlive the task.
            auto task = [](ApplicationCatalog::Sources s, SerialExecutor& e, std::vector<LaunchItem>& out) -> Task<> {
                auto result = co_await ApplicationCatalog::scan(std::move(s), e);
                out = std::move(result);
            };
            auto handle = spawn(task({&disk, &bundles, QString(), QLocale()}, executor, items));
            // The spawned task is driven from here, so the items may be counted only after this
            // call.
            time.executor.runUntilIdle();
            found = items.size();
        });
        // Each iteration has a fresh clock, so the worst slice of the whole run is kept here.
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(time.timed.longest).count());
        sections.time(1, [&] {
            int entries = 0;
            for (const QString& root : disk.applicationDirectories()) {
                QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    it.next();
                    ++entries;
                }
            }
            benchmark::DoNotOptimize(entries);
        });
    }
    sections.report(state);
    state.counters["found"] = double(found);
    state.counters["longestMainSliceMs"] = longestMs;
}
BENCHMARK(BM_Scan)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_Match(benchmark::State& state) {
    const int count = int(state.range(0));
    const QStringList words = {QStringLiteral("Musikk"), QStringLiteral("Studio"), QStringLiteral("Pro"),
                               QStringLiteral("Åpne"), QStringLiteral("Notater"), QStringLiteral("Kalender")};
    std::vector<LaunchItem> items;
    for (int i = 0; i < count; ++i) {
        // The two words repeat after 36 items and the number keeps the names distinct: item 8 is
        // "Pro Studio 8".
        const QString name = words[i % 6] + u' ' + words[(i / 6) % 6] + QStringLiteral(" %1").arg(i);
        items.push_back({QUrl::fromLocalFile(QStringLiteral("/Applications/App%1.app").arg(i)), name});
    }
    // The substring reference keeps nothing for "msp" and "apne", since no name holds those
    // letters in a row and ignoring case does not turn Å into A.
    const QStringList queries = {QStringLiteral("mu"), QStringLiteral("msp"), QStringLiteral("apne"), QStringLiteral("pro 12")};
    bench::SideBySide sections({"match", "contains"});
    for (auto _ : state) {
        sections.time(0, [&] {
            for (const QString& q : queries) benchmark::DoNotOptimize(LaunchItem::matches(items, q));
        });
        sections.time(1, [&] {
            for (const QString& q : queries) {
                std::vector<LaunchItem> kept;
                for (const auto& item : items)
                    if (item.name.contains(q, Qt::CaseInsensitive)) kept.push_back(item);
                benchmark::DoNotOptimize(kept);
            }
        });
    }
    sections.report(state);
}
BENCHMARK(BM_Match)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Calculate(benchmark::State& state) {
    // Lengths are counted in UTF-8 bytes, not characters: this start has 46 characters but 50
    // bytes. With a limit of 160, 13 repeats of 8 bytes give 154 and six spaces fill the rest, so
    // the text ends exactly at the limit.
    QString text = QStringLiteral("(24 + 6) × 3 ÷ 7,25 − 1234567890123456789 * ,5");
    while (text.toUtf8().size() + 8 <= Calculation::maximumBytes) text += QStringLiteral(" / 3.75 ");
    while (text.toUtf8().size() < Calculation::maximumBytes) text += u' ';
    // The 6 spare bytes hold one more ",3.75" and the closing bracket, so the array stays just
    // under the limit: 157 bytes of 160.
    QByteArray json = "[24,6,3,7.25,1234567890123456789,0.5";
    while (json.size() + 6 < Calculation::maximumBytes) json += ",3.75";
    json += ']';
    bench::SideBySide sections({"calculate", "json"});
    const QLocale bokmal(QLocale::NorwegianBokmal, QLocale::Norway);
    for (auto _ : state) {
        sections.time(0, [&] {
            auto value = Calculation::result(text);
            benchmark::DoNotOptimize(value ? value->formatted(bokmal) : QString());
        });
        sections.time(1, [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(json)); });
    }
    sections.report(state);
    state.counters["bytes"] = double(text.toUtf8().size());
}
BENCHMARK(BM_Calculate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
