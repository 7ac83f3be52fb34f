#pragma once
// Plays a script (sim_script.h) on the simulated Mac: keys, clicks, drags and drops enter the
// event stream through HostInput, the desktop's events and faults go to SimDesktop and
// SimEventSystem, waits run on the main executor's clock, and screenshots are taken by the
// caller's function. A step runs once the main loop has handled what the one before it posted,
// so the program sees every event before the next one arrives; a step that opens a modal loop
// (a menu popped up by a click) does not hold the script up, the next steps play inside it.
#include "platform/screen_space.h"
#include "platform/sim/sim_script.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <set>

namespace ovinta {

class HostInput;
class MainExecutor;
class SimDesktop;
class SimEventSystem;
class SimHid;
class SimPointerMonitors;

class ScriptPlayer : public QObject {
    Q_OBJECT
public:
    // Writes the screenshot named so; answers an error text when it could not.
    using Screenshooter = std::function<std::optional<QString>(const QString& name)>;

    // `space` converts the script's points (window-list space) into event space.
    ScriptPlayer(SimScript script, HostInput& input, SimEventSystem& events, SimDesktop& desktop,
                 ScreenSpace space, Screenshooter screenshot, MainExecutor& executor,
                 QObject* parent = nullptr);
    ~ScriptPlayer() override;

    void start();
    // Where the "lid" steps find the lid sensor; without it they fail.
    void setHid(SimHid* hid) { hid_ = hid; }
    void setPointerMonitors(SimPointerMonitors* monitors) { pointerMonitors_ = monitors; }
    bool isFinished() const { return finished_; }
    // The first error (a screenshot that could not be written, an application a step named that
    // was not there), empty when none.
    const QString& error() const { return error_; }

signals:
    // After the last step: 0, or 1 when a step failed. Held keys are released first.
    void finished(int exitCode);
    // A step could not do what it says (the run plays on and ends with 1).
    void stepFailed(const QString& message);

private:
    void next();
    void run(const SimScriptStep& step);
    void press(std::uint16_t key, bool repeat);
    void release(std::uint16_t key);
    void runDesktop(const SimScriptStep& step);
    void drag(const SimScriptStep& step);
    // The running application a step names, by bundle identifier or name; 0 when none.
    std::int32_t runningPid(const QString& name) const;
    void fail(const QString& message);
    void finish();
    SimHid* hid_ = nullptr;
    SimPointerMonitors* pointerMonitors_ = nullptr;

    SimScript script_;
    HostInput& input_;
    SimEventSystem& events_;
    SimDesktop& desktop_;
    ScreenSpace space_;
    Screenshooter screenshot_;
    MainExecutor& executor_;
    std::size_t index_ = 0;
    std::set<std::uint16_t> held_;
    QPointF dragPoint_;  // where a held drag is
    std::uint64_t timer_ = 0;
    bool started_ = false;
    bool finished_ = false;
    QString error_;
};

}  // namespace ovinta
