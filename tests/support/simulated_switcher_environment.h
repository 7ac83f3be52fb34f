#pragma once
// The coordinator's services, all taken from the simulated Mac and the given stand-ins. Tests and
// benchmarks add their own fakes (panel, launcher, ...) on top.
#include "app/switcher_environment.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_updater.h"
#include "runtime/virtual_executor.h"

namespace ovinta::test {

inline SwitcherEnvironment simulatedEnvironment(SimMac& mac, UserDefaults& defaults, const Bundle& bundle,
                                                EventSystem& events, SystemLog& log, LoginItemService& loginItems,
                                                UpdateService& updates, const WallClock& wall) {
    SwitcherEnvironment env;
    env.defaults = &defaults;
    env.bundle = &bundle;
    env.workspace = &mac.workspace();
    env.accessibility = &mac.accessibility();
    env.windowServer = &mac.windowServer();
    env.screenCapture = &mac.screenCapture();
    env.screens = &mac.screenService();
    env.displayOptions = &mac.displayOptions();
    env.events = &events;
    env.log = &log;
    env.loginItems = &loginItems;
    env.updates = &updates;
    env.wall = &wall;
    return env;
}

// The coordinator's whole simulated world on virtual time, with the default scenario loaded: what
// benchmarks of the coordinator start from.
struct SimulatedPlatform {
    VirtualExecutor executor;
    VirtualWallClock wall{executor.virtualClock(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
    RuntimeScope scope{executor, wall};
    SimMac mac;
    SimBundle bundle;
    SimEventSystem events;
    CapturedLog log;
    SimLoginItemService loginItems;
    SimUpdater updater;

    SimulatedPlatform() {
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        mac.desktop().setArguments({QStringLiteral("ovinta")});
        bundle.setInfoValue(QStringLiteral("CFBundleIdentifier"), QStringLiteral("no.ovinta.Ovinta"));
        executor.runUntilIdle();
    }

    SwitcherEnvironment environment(UserDefaults& defaults) {
        return simulatedEnvironment(mac, defaults, bundle, events, log, loginItems, updater, wall);
    }
};

}  // namespace ovinta::test
