#pragma once
// The simulated Mac: owns one desktop (SimDesktop, the state every service answers from) and the
// services built over it (SimWorkspace, SimAccessibility, SimWindowServer, SimScreenCapture,
// SimScreens, SimDisplayOptions), so they always agree.
//
//     SimMac mac;
//     mac.loadFile(path);                    // a JSON scenario (SimScenario); error text or none
//     mac.desktop().activate(pid);           // the desktop's reading and acting (sim_desktop.h)
//     mac.workspace().runningApplications(); // the services, as the program sees them
// connect(&mac, &SimMac::changed, ...) fires on the main thread (coalesced, once per pass of the
// main executor) after anything visible on the desktop changed.
#include "platform/sim/sim_accessibility.h"
#include "platform/sim/sim_apple_events.h"
#include "platform/sim/sim_audio_taps.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_disk.h"
#include "platform/sim/sim_display_options.h"
#include "platform/sim/sim_finder.h"
#include "platform/sim/sim_players.h"
#include "platform/sim/sim_pointer_monitors.h"
#include "platform/sim/sim_lid_sensor.h"
#include "platform/sim/sim_screen_capture.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_window_server.h"
#include "platform/sim/sim_workspace.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace ovinta {

struct SimScenario;

class SimMac : public QObject, private SimDesktop::Listener {
    Q_OBJECT
public:
    // Starts with one built-in screen and this process only. Main thread.
    explicit SimMac(QObject* parent = nullptr);
    ~SimMac() override;

    // Replaces the whole desktop. Main thread. With a disk, the applications are laid out on it
    // and their bundle paths are the real ones.
    void load(const SimScenario& scenario);
    // The real folder that stands for the startup disk, for the scenarios loaded from now on.
    void setDisk(const QString& root) { disk_ = std::make_unique<SimDisk>(root); }
    // Reads and loads a scenario file; the error text when it could not be read (nothing changes).
    std::optional<QString> loadFile(const QString& path);
    // resources/scenarios/default.json of the bundle, or of the source tree when run from a build.
    static QString defaultScenarioPath();

    SimDesktop& desktop() { return *desktop_; }
    const SimDesktop& desktop() const { return *desktop_; }

    // The services.
    SimWorkspace& workspace() { return *workspace_; }
    SimAccessibility& accessibility() { return *accessibility_; }
    SimWindowServer& windowServer() { return *windowServer_; }
    SimScreenCapture& screenCapture() { return *screenCapture_; }
    SimScreens& screenService() { return *screens_; }
    SimDisplayOptions& displayOptions() { return *displayOptions_; }
    SimAppleEvents& appleEvents() { return *appleEvents_; }
    SimPlayers& players() { return *players_; }
    SimAudioTaps& audioTaps() { return *audioTaps_; }
    SimDisk& applicationFolders() { return *disk_; }
    SimHid& hid() { return hid_; }
    // The lid-angle sensor of the scenario, or none.
    SimLidSensor* lid() { return hid_.lid(); }
    SimFinder& finder() { return *finder_; }
    SimPointerMonitors& pointerMonitors() { return pointerMonitors_; }

signals:
    void changed();

private:
    void desktopChanged() override { emit changed(); }

    std::shared_ptr<SimDesktop> desktop_;
    std::unique_ptr<SimWorkspace> workspace_;
    std::unique_ptr<SimAccessibility> accessibility_;
    std::unique_ptr<SimWindowServer> windowServer_;
    std::unique_ptr<SimScreenCapture> screenCapture_;
    std::unique_ptr<SimScreens> screens_;
    std::unique_ptr<SimDisplayOptions> displayOptions_;
    std::unique_ptr<SimAppleEvents> appleEvents_;
    std::unique_ptr<SimPlayers> players_;
    std::unique_ptr<SimAudioTaps> audioTaps_;
    std::unique_ptr<SimDisk> disk_ = std::make_unique<SimDisk>();
    SimHid hid_;
    std::unique_ptr<SimFinder> finder_;
    SimPointerMonitors pointerMonitors_;
};

}  // namespace ovinta
