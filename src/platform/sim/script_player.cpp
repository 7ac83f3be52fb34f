/*
 * Plays a script step by step on the main executor. start() queues next(), which takes one step,
 * arranges its own next call and hands the step to run(). Input steps go through the host input,
 * with held_ tracking the keys that are down; steps that act on the Mac itself go to runDesktop().
 * A failed step does not stop the script: the first error is kept, and finish() lets go of what is
 * still held and reports 0 or 1.
 */
#include "platform/sim/script_player.h"

#include "platform/sim/host_input.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_lid_sensor.h"
#include "platform/sim/sim_pointer_monitors.h"
#include "runtime/main_executor.h"

#include <QPointer>

namespace ovinta {

ScriptPlayer::ScriptPlayer(SimScript script, HostInput& input, SimEventSystem& events,
                           SimDesktop& desktop, ScreenSpace space, Screenshooter screenshot,
                           MainExecutor& executor, QObject* parent)
    : QObject(parent),
      script_(std::move(script)),
      input_(input),
      events_(events),
      desktop_(desktop),
      space_(space),
      screenshot_(std::move(screenshot)),
      executor_(executor) {}

ScriptPlayer::~ScriptPlayer() {
    // Stops a pending wait. Callbacks already posted are covered by their QPointer, which turns
    // null once the player is gone.
    executor_.cancel(timer_);
}

void ScriptPlayer::start() {
    if (started_) return;
    started_ = true;
    QPointer<ScriptPlayer> self(this);
    executor_.post([self] {
        if (self) self->next();
    });
}

void ScriptPlayer::next() {
    timer_ = 0;
    if (index_ >= script_.steps.size()) {
        finish();
        return;
    }
    // The index moves on before the step runs, so a call to next() from a modal loop inside the
    // step takes the following step and not the same one again.
    const SimScriptStep step = script_.steps[index_++];
    QPointer<ScriptPlayer> self(this);
    auto resume = [self] {
        if (self) self->next();
    };
    if (step.kind == SimScriptStep::Kind::wait) {
        // A wait has nothing to run, so the timer alone brings the next step. Its handle is kept
        // for the destructor.
        timer_ = executor_.schedule(executor_.now() + std::chrono::milliseconds(step.waitMs),
                                    Duration(0), resume);
        return;
    }
    // Queued before the step runs, so a modal loop the step opens plays on; it queues once more
    // when it comes, so what the step posted runs first.
    MainExecutor* executor = &executor_;
    executor_.post([self, executor, resume] {
        if (self) executor->post(resume);
    });
    run(step);
}

// Adds the key to held_ and sends the press. If "a" is pressed twice with repeat on, the first
// goes out as a plain press and the second as a repeat, since the mark needs the key to be held
// already.
void ScriptPlayer::press(std::uint16_t key, bool repeat) {
    bool held = held_.count(key) > 0;
    // A held modifier has nothing to repeat; a held key goes down again only as a repeat.
    if (held && (HostKeyMap::modifierBits(key) != 0 || !repeat)) return;
    held_.insert(key);
    input_.key(key, true, repeat && held);
}

void ScriptPlayer::release(std::uint16_t key) {
    // A key that is not held sends no release, so an extra "up" step does nothing.
    if (!held_.erase(key)) return;
    input_.key(key, false);
}

void ScriptPlayer::run(const SimScriptStep& step) {
    using Kind = SimScriptStep::Kind;
    using Press = SimScriptStep::Press;
    // Script points are in window-list space (y down), while the host input expects event space (y
    // up).
    auto toEvent = [this](QPointF p) {
        return space_.convert(p, CoordinateSpace::windowList, CoordinateSpace::event);
    };
    switch (step.kind) {
        case Kind::key:
            // A step that is neither up nor down does both halves. Keys go down in order and up in
            // reverse, so Command and Tab give Command down, Tab down, Tab up, Command up. A
            // "down" step leaves its keys in held_ for later steps.
            if (step.press != Press::up)
                for (auto key : step.keys) press(key, step.repeat);
            if (step.press != Press::down)
                for (auto it = step.keys.rbegin(); it != step.keys.rend(); ++it) release(*it);
            break;
        case Kind::type: {
            static constexpr std::uint16_t shiftKey = 0x38;
            // Shift held by an earlier step stays held.
            const bool shiftHeld = held_.count(shiftKey) > 0;
            for (const auto& [key, shift] : step.typed) {
                // Shift is pressed and released around each character that needs it: "Hi" gives
                // Shift down, h down, h up, Shift up, i down, i up. If Shift was already held,
                // press() ignores the second press.
                if (shift) press(shiftKey, false);
                press(key, false);
                release(key);
                if (shift && !shiftHeld) release(shiftKey);
            }
            break;
        }
        case Kind::wait:
            break;
        case Kind::screenshot:
            // A failed screenshot makes the script end with 1 but does not emit stepFailed().
            if (auto problem = screenshot_(step.screenshot); problem && error_.isEmpty())
                error_ = *problem;
            break;
        case Kind::pointer:
            input_.pointerMoved(toEvent(step.point));
            break;
        case Kind::click: {
            QPointF p = toEvent(step.point);
            input_.pointerMoved(p);
            input_.button(p, step.rightButton, true);
            input_.button(p, step.rightButton, false);
            break;
        }
        case Kind::drag:
            drag(step);
            break;
        case Kind::drop:
            input_.dropFiles(toEvent(step.point), step.paths);
            break;
        default:
            runDesktop(step);
            break;
    }
}

// Needs at least one point. For three points with the button up, it moves to the first and presses
// there, drags through the second and third, and releases at the third unless the step holds.
void ScriptPlayer::drag(const SimScriptStep& step) {
    std::vector<QPointF> points;
    for (QPointF p : step.points)
        points.push_back(space_.convert(p, CoordinateSpace::windowList, CoordinateSpace::event));
    auto it = points.begin();
    // A held drag goes on from where it is; otherwise the button goes down at the first point.
    if (!input_.buttonHeld(false)) {
        input_.pointerMoved(*it);
        input_.button(*it, false, true);
        ++it;
    }
    for (; it != points.end(); ++it) input_.pointerMoved(*it);
    // Remembered so that finish() can release a held drag where it stopped.
    dragPoint_ = points.back();
    if (!step.hold) input_.button(dragPoint_, false, false);
}

// Accepts a bundle identifier or a name; the first match wins. 0 means not running, which
// runDesktop() reports as a failure.
std::int32_t ScriptPlayer::runningPid(const QString& name) const {
    for (const auto& app : desktop_.applications())
        if (app.bundleIdentifier == name || app.name == name) return app.pid;
    return 0;
}

void ScriptPlayer::runDesktop(const SimScriptStep& step) {
    using Kind = SimScriptStep::Kind;
    // next() has already advanced the index, so the first step is reported as "step 1".
    const QString stepName = QStringLiteral("step %1: ").arg(index_);
    std::int32_t pid = 0;
    if (step.kind == Kind::activate || step.kind == Kind::hide || step.kind == Kind::terminate ||
        step.kind == Kind::answers) {
        pid = runningPid(step.target);
        if (!pid) {
            fail(stepName + QStringLiteral("no running application \"%1\"").arg(step.target));
            return;
        }
    }
    switch (step.kind) {
        case Kind::permission:
            desktop_.setPermission(step.target, step.on);
            break;
        case Kind::systemSwitcher: {
            if (!step.on) {
                desktop_.hideSystemSwitcher();
                break;
            }
            auto screens = desktop_.screens();
            // Without a number the first display is used. With no screens at all this gives 0,
            // which the check below then reports as missing.
            std::uint32_t display = step.number.value_or(screens.empty() ? 0 : screens[0].displayID);
            if (std::none_of(screens.begin(), screens.end(),
                             [display](const auto& s) { return s.displayID == display; })) {
                fail(stepName + QStringLiteral("no display %1").arg(display));
                break;
            }
            desktop_.showSystemSwitcher(display);
            break;
        }
        case Kind::launch: {
            // Installed applications are known by name too.
            QString identifier;
            {
                // The lock covers only the search and is released before launch() is called.
                std::lock_guard lock(desktop_.mutex);
                for (const auto& app : desktop_.state.apps)
                    if (!app.bundleIdentifier.isEmpty() &&
                        (app.bundleIdentifier == step.target || app.name == step.target))
                        identifier = app.bundleIdentifier;
            }
            // An empty identifier means no match, and launch() is then not called.
            if (identifier.isEmpty() || !desktop_.launch(identifier))
                fail(stepName + QStringLiteral("no application \"%1\" to launch").arg(step.target));
            break;
        }
        case Kind::activate:
            desktop_.activate(pid);
            break;
        case Kind::hide:
            desktop_.hide(pid);
            break;
        case Kind::terminate:
            desktop_.terminate(pid, step.on);
            break;
        case Kind::answers:
            desktop_.setResponseDelay(pid, step.seconds);
            break;
        case Kind::system: {
            const QString& e = step.target;
            if (e == "sleep") desktop_.sleepSystem();
            else if (e == "wake") desktop_.wakeSystem();
            else if (e == "displaySleep") desktop_.sleepDisplays();
            else if (e == "displayWake") desktop_.wakeDisplays();
            else if (e == "lock") desktop_.lockScreen();
            else if (e == "unlock") desktop_.unlockScreen();
            else if (e == "switchUserOut") desktop_.resignSession();
            else if (e == "switchUserBack") desktop_.activateSession();
            else if (e == "spaceChange") desktop_.switchSpace();
            break;
        }
        case Kind::tap:
            if (step.target == "timeout")
                events_.timeOutNextEvent();
            else
                events_.disableTapsByUserInput();
            break;
        case Kind::lid: {
            // For this kind the step's seconds field carries the angle, and waitMs how long the
            // move takes; without a duration the angle is set at once.
            SimLidSensor* lid = hid_ ? hid_->lid() : nullptr;
            if (!lid)
                fail(stepName + QStringLiteral("the Mac has no lid sensor"));
            else if (step.waitMs > 0)
                lid->moveTo(step.seconds, std::chrono::milliseconds(step.waitMs));
            else
                lid->setAngle(step.seconds);
            break;
        }
        case Kind::pointerMonitors:
            if (!pointerMonitors_)
                fail(stepName + QStringLiteral("the Mac has no pointer monitors"));
            else
                pointerMonitors_->setRefused(step.target == "local" || step.target == "both",
                                             step.target == "global" || step.target == "both");
            break;
        case Kind::capture:
            // A number limits the setting to that window; without one it applies to capture as a
            // whole.
            if (step.number)
                desktop_.setWindowCaptureFails(*step.number, step.on);
            else
                desktop_.setCaptureFails(step.on);
            break;
        default:
            break;
    }
}

void ScriptPlayer::fail(const QString& message) {
    // Only the first message is kept, but every failure is signalled.
    if (error_.isEmpty()) error_ = message;
    emit stepFailed(message);
}

void ScriptPlayer::finish() {
    if (finished_) return;
    finished_ = true;
    // Keys the script left down are let go, and a held drag ends where it is, so the program
    // ends in a quiet state.
    if (input_.buttonHeld(false)) input_.button(dragPoint_, false, false);
    // Works on a copy because release() erases from held_ during the loop. Other keys go up before
    // the modifiers, so with Command and Tab held, Tab's release still carries the Command flag.
    std::set<std::uint16_t> keys = held_;
    for (auto key : keys)
        if (!HostKeyMap::modifierBits(key)) release(key);
    while (!held_.empty()) release(*held_.begin());
    emit finished(error_.isEmpty() ? 0 : 1);
}

}  // namespace ovinta
