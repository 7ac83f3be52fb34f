/*
 * Turns host keys and pointer actions into input events and injects them into the simulated event
 * stream. The key map and the button fields follow the physical state before injection, so they
 * stay right even when a tap drops the event. The move and button listeners hear only of events
 * that passed.
 */
#include "platform/sim/host_input.h"

#include "platform/sim/sim_event_system.h"

namespace ovinta {

HostInput::HostInput(SimEventSystem& events) : events_(events) {}

bool HostInput::inject(const InputEvent& event) {
    return events_.inject(event);
}

void HostInput::hostKey(std::uint32_t x11KeyCode, bool pressed, bool autoRepeat) {
    if (auto event = keys_.translate(x11KeyCode, pressed, autoRepeat)) inject(*event);
}

void HostInput::key(std::uint16_t macKeyCode, bool pressed, bool autoRepeat) {
    if (auto event = keys_.translateMac(macKeyCode, pressed, autoRepeat)) inject(*event);
}

void HostInput::movePointer(QPointF eventPoint) {
    pointer_ = eventPoint;
    if (pointerListener_) pointerListener_(eventPoint);
}

void HostInput::pointerMoved(QPointF eventPoint) {
    movePointer(eventPoint);
    // With both buttons down the left one decides the drag type.
    auto type = leftDown_    ? InputEventType::leftMouseDragged
                : rightDown_ ? InputEventType::rightMouseDragged
                             : InputEventType::mouseMoved;
    if (inject(InputEvent::mouse(type, eventPoint, -1, keys_.flags())) && moveListener_)
        moveListener_(eventPoint);
}

void HostInput::dropFiles(QPointF eventPoint, const QStringList& paths) {
    pointerMoved(eventPoint);
    // The drop is delivered even if a tap dropped the move before it.
    if (dropListener_) dropListener_(eventPoint, paths);
}

bool HostInput::button(QPointF eventPoint, bool right, bool pressed) {
    movePointer(eventPoint);
    (right ? rightDown_ : leftDown_) = pressed;
    auto type = right ? (pressed ? InputEventType::rightMouseDown : InputEventType::rightMouseUp)
                      : (pressed ? InputEventType::leftMouseDown : InputEventType::leftMouseUp);
    bool passed = inject(InputEvent::mouse(type, eventPoint, -1, keys_.flags()));
    if (passed && buttonListener_) buttonListener_(eventPoint, right, pressed);
    return passed;
}

void HostInput::releaseModifiers() {
    static constexpr std::uint16_t modifierKeys[] = {0x37, 0x36, 0x38, 0x3C,
                                                     0x3A, 0x3D, 0x3B, 0x3E};
    // Flags are read anew for each key because every release changes them. Only sides still held
    // get a release, and Caps Lock is not in the list, so its state survives.
    for (auto code : modifierKeys) {
        std::uint64_t device = HostKeyMap::modifierBits(code) & ~EventFlags::modifiers;
        if (keys_.flags() & device) key(code, false);
    }
}

}  // namespace ovinta
