#pragma once
// Plays a script (sim_script.h) on the simulated Mac: keys and clicks enter the event stream
// through HostInput, waits run on the main executor's clock, and screenshots are taken by the
// caller's function. One step per pass of the main loop, so the program sees every event before
// the next one arrives.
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

class ScriptPlayer : public QObject {
    Q_OBJECT
public:
    // Writes the screenshot named so; answers an error text when it could not.
    using Screenshooter = std::function<std::optional<QString>(const QString& name)>;

    // `space` converts the script's points (window-list space) into event space.
    ScriptPlayer(SimScript script, HostInput& input, ScreenSpace space, Screenshooter screenshot,
                 MainExecutor& executor, QObject* parent = nullptr);
    ~ScriptPlayer() override;

    void start();
    bool isFinished() const { return finished_; }
    // The first error (a screenshot that could not be written), empty when none.
    const QString& error() const { return error_; }

signals:
    // After the last step: 0, or 1 when a step failed. Held keys are released first.
    void finished(int exitCode);

private:
    void next();
    void run(const SimScriptStep& step);
    void press(std::uint16_t key, bool repeat);
    void release(std::uint16_t key);
    void finish();

    SimScript script_;
    HostInput& input_;
    ScreenSpace space_;
    Screenshooter screenshot_;
    MainExecutor& executor_;
    std::size_t index_ = 0;
    std::set<std::uint16_t> held_;
    std::uint64_t timer_ = 0;
    bool started_ = false;
    bool finished_ = false;
    QString error_;
};

}  // namespace ovinta
