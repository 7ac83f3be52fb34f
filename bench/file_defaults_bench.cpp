// The host defaults file: what one stored setting costs the main thread. The store answers from
// memory and hands the change to its writer thread, which rewrites the file atomically (temporary
// file, sync, rename) meanwhile, taking the changes made during a write together.
#include "bench_support.h"
#include "platform/host/file_defaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace ovinta {
namespace {

void BM_SetOneKey(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    // A domain of the size a configured program keeps, with one large JSON value among them.
    for (int i = 0; i < state.range(0); ++i) defaults.set(QStringLiteral("setting.%1").arg(i), double(i));
    defaults.set(QStringLiteral("workspace.gallery"), QByteArray(8 * 1024, 'x'));
    defaults.flush();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        defaults.set(QStringLiteral("switcher.enabled"), on);
    }
    defaults.flush();
    state.SetLabel(defaults.lastWriteSucceeded() ? "written" : "write failed");
}
BENCHMARK(BM_SetOneKey)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QCoreApplication)
