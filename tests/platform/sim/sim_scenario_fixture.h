/*
 * Loads the default scenario into a fresh simulated Mac for each test and runs pending work until
 * idle, so a test body starts from a settled desktop.
 */
#pragma once
// A simulated Mac with the default scenario, on virtual time.
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

namespace ovinta::test {

class SimMacTest : public RuntimeTest {
protected:
    SimMacTest() {
        auto error = mac.loadFile(defaultScenario());
        EXPECT_FALSE(error) << error->toStdString();
        runtime.runUntilIdle();
    }
    static QString defaultScenario() { return QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"); }

    std::int32_t pidOf(const char* bundleIdentifier) const {
        auto app = mac.desktop().application(QString::fromLatin1(bundleIdentifier));
        // 0 means that no such application is known.
        return app ? app->pid : 0;
    }

    SimMac mac;
};

}  // namespace ovinta::test
