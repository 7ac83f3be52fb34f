#pragma once
// The coordinator's services, all taken from the simulated Mac and the stand-ins for the rest.
// Tests and benchmarks add their own fakes (panel, launcher, ...) on top.
#include "app/switcher_environment.h"
#include "platform/host/host_child_processes.h"
#include "platform/host/host_folder_watch.h"
#include "platform/host/info_plist_bundles.h"
#include "platform/platform_services.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_audio_player.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_child_processes.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_media_player.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_pasteboard.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/sim_updater.h"
#include "runtime/virtual_executor.h"

namespace ovinta::test {

// The platform services the simulated Mac does not hold itself. Child processes run on the host,
// the shortcuts tool as the helper built with the program; watched folders are the host's.
struct SimulatedStandIns {
    explicit SimulatedStandIns(SimMac& mac)
        : processes(hostProcesses, mac.desktop(), QStringLiteral(OVINTA_SIM_SHORTCUTS)) {}

    SimBundle bundle;
    SimEventSystem events;
    SimStatusBar statusBar;
    CapturedLog log;
    SimLoginItemService loginItems;
    SimUpdater updater;
    SimAudioPlayerService audio;
    SimMediaPlayerService movies;
    ScriptedFileChooser chooser;
    SimPasteboard pasteboard;
    HostChildProcesses hostProcesses;
    SimChildProcesses processes;
    HostFolderWatch folders;
    SimHotKeys hotKeys{events};
    InfoPlistBundles bundles;
};

// Every platform service: the simulated Mac's own and the stand-ins. The system's look-ups are
// left empty, so a first run finds no installed applications or folders.
inline PlatformServices simulatedServices(SimMac& mac, SimulatedStandIns& s, UserDefaults& defaults,
                                          const WallClock& wall) {
    PlatformServices services{defaults,  s.bundle,  mac.workspace(), mac.accessibility(), mac.windowServer(),
                              mac.screenCapture(), mac.screenService(), mac.displayOptions(), s.events, s.statusBar,
                              s.loginItems, s.updater, s.log, wall, s.audio, s.chooser, s.pasteboard, s.processes,
                              s.folders};
    services.appleEvents = &mac.appleEvents();
    services.audioTaps = &mac.audioTaps();
    services.applicationFolders = &mac.applicationFolders();
    services.bundleResources = &s.bundles;
    services.hotKeys = &s.hotKeys;
    services.media = &s.movies;
    services.hid = &mac.hid();
    services.pointerMonitors = &mac.pointerMonitors();
    return services;
}

// The coordinator's whole simulated world on virtual time, with the default scenario loaded: what
// benchmarks of the coordinator start from.
struct SimulatedPlatform {
    VirtualExecutor executor;
    VirtualWallClock wall{executor.virtualClock(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
    RuntimeScope scope{executor, wall};
    SimMac mac;
    SimulatedStandIns standIns{mac};

    SimulatedPlatform() {
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        mac.desktop().setArguments({QStringLiteral("ovinta")});
        standIns.bundle.setInfoValue(QStringLiteral("CFBundleIdentifier"), QStringLiteral("no.ovinta.Ovinta"));
        executor.runUntilIdle();
    }

    SwitcherEnvironment environment(UserDefaults& defaults) {
        return SwitcherEnvironment(simulatedServices(mac, standIns, defaults, wall));
    }
};

}  // namespace ovinta::test
