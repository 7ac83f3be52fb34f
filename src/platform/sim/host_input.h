#pragma once
// The host's keyboard and pointer as input of the simulated Mac: keys go through the key map,
// points arrive in event space, and everything enters the event stream by inject(), so taps see
// it like any other input. The desktop window and headless scripts both type through this.
#include "platform/input_event.h"
#include "platform/sim/host_key_map.h"

#include <QPointF>
#include <QStringList>

#include <functional>

namespace ovinta {

class SimEventSystem;

class HostInput {
public:
    explicit HostInput(SimEventSystem& events);

    // A key of the host keyboard by its X11 key code; unmapped keys are dropped.
    void hostKey(std::uint32_t x11KeyCode, bool pressed, bool autoRepeat = false);
    // A key by its macOS key code.
    void key(std::uint16_t macKeyCode, bool pressed, bool autoRepeat = false);
    // Moves the pointer (a drag while a button is down).
    void pointerMoved(QPointF eventPoint);
    // Answers whether the event got past the taps.
    bool button(QPointF eventPoint, bool right, bool pressed);
    // Files dragged in from another application and dropped at the point: the pointer goes
    // there, then the window under it takes them.
    void dropFiles(QPointF eventPoint, const QStringList& paths);
    // The window lost the keyboard: held modifiers are released so nothing stays stuck.
    void releaseModifiers();

    std::uint64_t flags() const { return keys_.flags(); }
    QPointF pointer() const { return pointer_; }
    // Told of every pointer position before its event is injected (the simulated Mac's pointer).
    void setPointerListener(std::function<void(QPointF)> listener) {
        pointerListener_ = std::move(listener);
    }
    // Told of every button press and release that got past the taps: the system's own targets
    // (the menu bar's items) and the windows under the pointer take it then.
    using ButtonListener = std::function<void(QPointF eventPoint, bool right, bool pressed)>;
    void setButtonListener(ButtonListener listener) { buttonListener_ = std::move(listener); }
    // Told of every pointer move that got past the taps, and of every drop.
    using MoveListener = std::function<void(QPointF eventPoint)>;
    void setMoveListener(MoveListener listener) { moveListener_ = std::move(listener); }
    using DropListener = std::function<void(QPointF eventPoint, const QStringList& paths)>;
    void setDropListener(DropListener listener) { dropListener_ = std::move(listener); }
    bool buttonHeld(bool right) const { return right ? rightDown_ : leftDown_; }

private:
    bool inject(const InputEvent& event);
    void movePointer(QPointF eventPoint);

    SimEventSystem& events_;
    HostKeyMap keys_;
    QPointF pointer_;
    bool leftDown_ = false;
    bool rightDown_ = false;
    std::function<void(QPointF)> pointerListener_;
    ButtonListener buttonListener_;
    MoveListener moveListener_;
    DropListener dropListener_;
};

}  // namespace ovinta
