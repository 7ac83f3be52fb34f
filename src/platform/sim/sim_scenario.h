#pragma once
// A desktop for the simulated Mac, read from JSON (resources/scenarios/default.json shows every
// field):
//
//   { "screens": [ { "id": 1, "name": "...", "frame": [x, y, w, h], "builtIn": true,
//                    "scale": 2, "visibleFrame": [x, y, w, h], "active": true,
//                    "mirrored": false, "maximumFramesPerSecond": 60 } ], // window-list space
//     "self": { "pid": 900, "name": "Ovinta", "bundleIdentifier": "...", "bundlePath": "..." },
//     "front": "com.apple.Safari", "pointer": [x, y],                     // pointer: event space
//     "permissions": { "accessibility": true, "screenRecording": true, ... },
//     "displayOptions": { "reduceMotion": false, "reduceTransparency": false,
//                         "increaseContrast": false, "appearance": "dark" },
//     "dockFolders": [ { "title": "...", "path": "...", "subrole": "AXFolderDockItem" } ],
//     "shortcuts": [ { "name": "Lag GIF", "hangs": false } ],             // Apple Shortcuts
//     "lid": { "angle": 110, "fine": true, "coarseOffset": 0 },          // the lid-angle sensor
//     "applications": [ { "pid": 501, "bundleIdentifier": "...", "name": "...",
//         "bundlePath": "...", "colour": "#RRGGBB", "letter": "S", "iconName": "...",
//         "policy": "regular|accessory|prohibited", "running": true, "hidden": false,
//         "inDock": true, "badge": "3", "responseDelay": 0.05 | "never",
//         "quit": "accept|refuse|ignore", "activation": "accept|refuse|ignore",
//         "forceQuitRefused": false,
//         "windows": [ { "number": 1201, "title": "...", "frame": [x, y, w, h],
//                        "minimized": false, "layer": 0, "alpha": 1, "subrole": "AXStandardWindow",
//                        "onCurrentSpace": true, "tabsAttribute": false,
//                        "tabs": [ { "title": "...", "selected": true, "pressFails": false } ] } ],
//         "player": { "state": "playing|paused|stopped", "position": 12.5, "track": 0,   // -1: none
//                     "consent": "granted|denied|undetermined", "promptAnswer": "granted|denied",
//                     "responseDelay": 0.05 | "never", "loudness": 0.3,
//                     "tracks": [ { "name": "...", "artist": "...", "album": "...", "duration": 215,
//                                   "cover": "#RRGGBB", "artworkURL": "https://..." } ] } } ],
//   "disk": { "user": "kari", "indexed": ["/Applications/Safari.app", ...] | "fails" },
//   "symbolicHotKeys": [ { "kHISymbolicHotKeyCode": 49, "kHISymbolicHotKeyModifiers": 256,
//                          "kHISymbolicHotKeyEnabled": true } ] | "fails" }
//
// "disk" matters only when the simulated Mac is given a disk folder (SimMac::setDisk): the
// applications' bundle paths are laid out under it; "indexed" lists what the Spotlight index
// answers (stale or nested paths allowed). "symbolicHotKeys" is the system's table as typed
// values, any shape (default: the Mac's own, SimHotKeys::macTable()).
//
// Only "screens" (at least one), "applications" and each application's "name" are required.
// Coordinates and sizes lie within 100000 points of 0 (SimDesktop::farthest), a "responseDelay"
// within 0 to 600 seconds (SimDesktop::latestAnswer).
// Windows are stacked front to back: the front application's first, then in the order given.
#include "platform/defaults_value.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_players.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace ovinta {

struct SimScenario {
    std::vector<SimDesktop::Screen> screens;
    std::vector<SimDesktop::App> applications;   // pid 0: one is given
    std::vector<SimDesktop::Window> windows;     // front to back
    std::optional<SimDesktop::App> self;         // this process; a default one when absent
    QString front;                           // bundle identifier; empty: the first regular app
    std::optional<QPointF> pointer;          // event space
    std::map<QString, bool> permissions;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    bool increaseContrast = false;
    SystemAppearance appearance = SystemAppearance::light;
    std::vector<SimDesktop::DockFolder> dockFolders;
    std::vector<SimDesktop::Shortcut> shortcuts;
    std::vector<SimPlayers::Setup> players;  // the applications' "player" objects
    struct Disk {
        QString user = QStringLiteral("bruker");
        std::optional<QStringList> indexed = QStringList();  // none: the query fails
    } disk;
    // None: the Mac's own table; an absent value: the copy fails.
    std::optional<std::optional<DefaultsValue>> symbolicHotKeys;
    struct Lid {
        double angle = 110;       // degrees
        bool fine = true;         // the device has the fine report
        double coarseOffset = 0;  // the coarse report reads the angle plus this
    };
    std::optional<Lid> lid;       // none: the Mac has no lid sensor

    // The scenario, or one line saying where and why it could not be read: the JSON path of the
    // first fault and what was wrong there ("applications[3].windows[0].frame: expected four
    // numbers"); from a file, led by the file's path.
    static std::variant<SimScenario, QString> fromJson(const QByteArray& json);
    static std::variant<SimScenario, QString> fromFile(const QString& path);

    // Replaces the whole desktop with this one. Main thread.
    void applyTo(SimDesktop& desktop) const;
};

}  // namespace ovinta
