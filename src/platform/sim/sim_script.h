#pragma once
// A script of input for headless runs of the simulated Mac, read from JSON: an array of steps
// (or an object whose "steps" holds the array), played in order.
//
// Keyboard and pointer:
//   {"key": "cmd+tab"}                 press and release: modifiers, key, then release in reverse
//   {"key": "cmd+tab", "down": true}   press and hold, modifiers first
//   {"key": "cmd+tab", "down": false}  release, the key first, then the modifiers
//   {"key": "tab", "repeat": true}     with "down": true, an auto-repeated key-down
//   {"type": "Hei, Ola!"}              types the text key by key, with Shift where a U.S. layout
//                                      needs it; "\n" is Return, "\t" is Tab
//   {"pointer": [x, y]}                move the pointer (the windows under it see it arrive,
//                                      move and leave)
//   {"click": [x, y]}                  move there and click; "button": "right" for the other one
//                                      (which also asks the window for its context menu)
//   {"drag": [[x, y], [x, y], ...]}    press at the first point, move through the others,
//                                      release at the last; "hold": true keeps the button down,
//                                      and the next "drag" goes on from there without a press
//   {"drop": ["/abs/file", ...], "at": [x, y]}
//                                      files dragged in from elsewhere and dropped on the window
//                                      under the point
//
// The desktop:
//   {"permission": "accessibility", "granted": false}
//                                      "accessibility", "screenRecording", "automation",
//                                      "audioCapture" or "loginItems", granted or revoked at once
//   {"systemSwitcher": true}           the system's own Command-Tab overlay shows on the main
//                                      display ("display": id for another); false hides it
//   {"launch": "com.apple.TextEdit"}   an installed application starts
//   {"activate": "Mail"}               an application comes forward (not by the program's doing)
//   {"hide": "Mail"}                   an application hides
//   {"terminate": "Mail"}              an application quits; "force": true for a forced end
//                                      (applications by bundle identifier or by name)
//   {"system": "sleep"}                "sleep", "wake", "displaySleep", "displayWake", "lock",
//                                      "unlock", "switchUserOut", "switchUserBack", "spaceChange"
//   {"tap": "timeout"}                 the next event a tap decides takes too long: that tap is
//                                      disabled and told so
//   {"tap": "userInput"}               every enabled tap is disabled by user input, at once
//   {"answers": "Mail", "after": 8000} the application answers Accessibility 8000 ms late;
//                                      "after": "never" stops it answering, 0 (or none) restores it
//   {"capture": "fails"}               image captures fail ("works" again); "window": number for
//                                      one window only
//   {"lid": 40}                        the lid stands at 40 degrees (0 to 180) at once;
//   {"lid": 40, "ms": 800}             moves there over 800 ms (needs a lid sensor)
//   {"pointerMonitors": "global"}      pointer-move monitors of that kind are refused from now on:
//                                      "local", "global", "both", or "none" to allow them again
//
// And the run:
//   {"wait": 300}                      wait 300 ms on the continuous clock
//   {"screenshot": "01-desktop"}       write 01-desktop.png to the screenshot folder
//
// Points are in screen points with the origin at the top left of the main display, y down (what
// a screenshot shows when the main display is the top-left one), each number from -100000 to
// 100000. Key names are those of
// HostKeyMap: letters, digits, "tab", "return", "escape", "space", "delete", "left", "f1",
// "grave", "section", modifiers "cmd", "rcmd", "shift", "rshift", "opt", "ropt", "ctrl", "rctrl".
// An application a step names that is not there when the step plays fails the run (it plays on).
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ovinta {

struct SimScriptStep {
    enum class Kind {
        key, type, wait, screenshot, pointer, click, drag, drop,
        permission, systemSwitcher, launch, activate, hide, terminate, system, tap, answers, capture, lid,
        pointerMonitors
    };
    enum class Press { tap, down, up };
    Kind kind = Kind::wait;
    std::vector<std::uint16_t> keys;  // macOS key codes in the order they go down
    Press press = Press::tap;
    bool repeat = false;
    std::vector<std::pair<std::uint16_t, bool>> typed;  // key code, with Shift
    int waitMs = 0;
    QString screenshot;
    QPointF point;                 // pointer, click, drop
    bool rightButton = false;
    std::vector<QPointF> points;   // drag
    bool hold = false;
    QStringList paths;             // drop
    // The permission, application, system event, tap fault or capture state the step names.
    QString target;
    bool on = false;               // granted, shown, forced, failing
    std::optional<std::uint32_t> number;  // display or window
    double seconds = 0;            // Accessibility delay; infinity: never; the lid's angle
    bool operator==(const SimScriptStep&) const = default;
};

struct SimScript {
    std::vector<SimScriptStep> steps;

    // All or nothing: a bad step makes the whole script unreadable, and `error` says which step
    // (counted from 1) and why.
    static std::optional<SimScript> parse(const QByteArray& json, QString* error = nullptr);
    static std::optional<SimScript> load(const QString& path, QString* error = nullptr);
};

}  // namespace ovinta
