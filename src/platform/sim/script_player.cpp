#include "platform/sim/script_player.h"

#include "platform/sim/host_input.h"
#include "runtime/main_executor.h"

#include <QPointer>

namespace ovinta {

ScriptPlayer::ScriptPlayer(SimScript script, HostInput& input, ScreenSpace space,
                           Screenshooter screenshot, MainExecutor& executor, QObject* parent)
    : QObject(parent),
      script_(std::move(script)),
      input_(input),
      space_(space),
      screenshot_(std::move(screenshot)),
      executor_(executor) {}

ScriptPlayer::~ScriptPlayer() {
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
    const SimScriptStep step = script_.steps[index_++];
    run(step);
    QPointer<ScriptPlayer> self(this);
    auto resume = [self] {
        if (self) self->next();
    };
    if (step.kind == SimScriptStep::Kind::wait)
        timer_ = executor_.schedule(executor_.now() + std::chrono::milliseconds(step.waitMs),
                                    Duration(0), resume);
    else
        executor_.post(resume);
}

void ScriptPlayer::press(std::uint16_t key, bool repeat) {
    bool held = held_.count(key) > 0;
    // A held modifier has nothing to repeat; a held key goes down again only as a repeat.
    if (held && (HostKeyMap::modifierBits(key) != 0 || !repeat)) return;
    held_.insert(key);
    input_.key(key, true, repeat && held);
}

void ScriptPlayer::release(std::uint16_t key) {
    if (!held_.erase(key)) return;
    input_.key(key, false);
}

void ScriptPlayer::run(const SimScriptStep& step) {
    using Kind = SimScriptStep::Kind;
    using Press = SimScriptStep::Press;
    switch (step.kind) {
        case Kind::key:
            if (step.press != Press::up)
                for (auto key : step.keys) press(key, step.repeat);
            if (step.press != Press::down)
                for (auto it = step.keys.rbegin(); it != step.keys.rend(); ++it) release(*it);
            break;
        case Kind::wait:
            break;
        case Kind::screenshot:
            if (auto problem = screenshot_(step.screenshot); problem && error_.isEmpty())
                error_ = *problem;
            break;
        case Kind::pointer:
            input_.pointerMoved(
                space_.convert(step.point, CoordinateSpace::windowList, CoordinateSpace::event));
            break;
        case Kind::click: {
            QPointF p =
                space_.convert(step.point, CoordinateSpace::windowList, CoordinateSpace::event);
            input_.pointerMoved(p);
            input_.button(p, step.rightButton, true);
            input_.button(p, step.rightButton, false);
            break;
        }
    }
}

void ScriptPlayer::finish() {
    if (finished_) return;
    finished_ = true;
    // Keys the script left down are let go, so the program ends in a quiet state.
    std::set<std::uint16_t> keys = held_;
    for (auto key : keys)
        if (!HostKeyMap::modifierBits(key)) release(key);
    while (!held_.empty()) release(*held_.begin());
    emit finished(error_.isEmpty() ? 0 : 1);
}

}  // namespace ovinta
