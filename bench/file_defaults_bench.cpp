// The host defaults file: every change rewrites the whole domain atomically (temporary file,
// sync, rename) on the calling thread, so this is what one stored setting costs the main thread.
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
    bool on = false;
    for (auto _ : state) {
        on = !on;
        defaults.set(QStringLiteral("switcher.enabled"), on);
    }
    state.SetLabel(defaults.lastWriteSucceeded() ? "written" : "write failed");
}
BENCHMARK(BM_SetOneKey)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QCoreApplication)
