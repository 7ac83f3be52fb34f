// The simulated desktop's scenario file: any bytes give a scenario or a message, never a fault,
// and a scenario that reads can be put on a desktop.
#include "platform/sim/sim_scenario.h"
#include "runtime/clock.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cstdint>

// Putting a scenario on a desktop draws the applications' icons, which needs fonts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovinta;
    const auto scenario = SimScenario::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const auto* s = std::get_if<SimScenario>(&scenario)) {
        VirtualExecutor executor;
        VirtualWallClock wall{executor.virtualClock(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
        RuntimeScope scope(executor, wall);
        SimDesktop desktop;
        s->applyTo(desktop);
        executor.runUntilIdle();
    }
    return 0;
}
