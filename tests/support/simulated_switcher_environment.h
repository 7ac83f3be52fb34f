#pragma once
// The coordinator's services, all taken from the simulated Mac and the given stand-ins. Tests and
// benchmarks add their own fakes (panel, launcher, ...) on top.
#include "app/switcher_environment.h"
#include "platform/sim/sim_mac.h"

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

}  // namespace ovinta::test
