#pragma once
// A script of input for headless runs of the simulated Mac, read from JSON: an array of steps
// (or an object whose "steps" holds the array), played in order.
//
//   {"key": "cmd+tab"}                 press and release: modifiers, key, then release in reverse
//   {"key": "cmd+tab", "down": true}   press and hold, modifiers first
//   {"key": "cmd+tab", "down": false}  release, the key first, then the modifiers
//   {"key": "tab", "repeat": true}     with "down": true, an auto-repeated key-down
//   {"wait": 300}                      wait 300 ms on the continuous clock
//   {"screenshot": "01-desktop"}       write 01-desktop.png to the screenshot folder
//   {"pointer": [x, y]}                move the pointer
//   {"click": [x, y]}                  move there and click; "button": "right" for the other one
//
// Points are in screen points with the origin at the top left of the main display, y down (what
// a screenshot shows when the main display is the top-left one). Key names are those of
// HostKeyMap: letters, digits, "tab", "return", "escape", "space", "delete", "left", "f1",
// "grave", "section", modifiers "cmd", "rcmd", "shift", "rshift", "opt", "ropt", "ctrl", "rctrl".
#include <QByteArray>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ovinta {

struct SimScriptStep {
    enum class Kind { key, wait, screenshot, pointer, click };
    enum class Press { tap, down, up };
    Kind kind = Kind::wait;
    std::vector<std::uint16_t> keys;  // macOS key codes in the order they go down
    Press press = Press::tap;
    bool repeat = false;
    int waitMs = 0;
    QString screenshot;
    QPointF point;
    bool rightButton = false;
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
