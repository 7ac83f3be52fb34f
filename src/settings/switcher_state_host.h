#pragma once
// What the switcher's access state and its stored preferences ask of the coordinator that owns
// them: the steps that reach the coordinator's session, histories and report.
#include <QString>

#include <functional>

namespace ovinta {

class SwitcherStateHost {
public:
    virtual ~SwitcherStateHost() = default;

    // Removes the switching tap and ends what hangs on it; with `keepRules` the key-only tap for
    // global rule shortcuts stays.
    virtual void releaseSwitcher(bool keepRules) = 0;
    // The switching tap was installed: window-history following and background thumbnails start.
    virtual void switcherStarted() = 0;
    // Writes a report line; `line` is built only when the report is on.
    virtual void report(const std::function<QString()>& line) = 0;
};

}  // namespace ovinta
