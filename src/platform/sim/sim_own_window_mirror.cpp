/*
 * Follows a Qt window's events and keeps its entry in the simulated desktop up to date. Show lists
 * it, Hide takes it off, and changes in between ask the placement function again. The desktop is
 * held weakly, so a mirror that outlives it does nothing.
 */
#include "platform/sim/sim_own_window_mirror.h"

#include "platform/sim/sim_desktop.h"

#include <QEvent>

namespace ovinta {

SimOwnWindowMirror::SimOwnWindowMirror(SimDesktop& desktop, QObject& window, std::function<Placement()> placement)
    : QObject(&window), desktop_(desktop.weak_from_this()), placement_(std::move(placement)) {
    window.installEventFilter(this);
}

SimOwnWindowMirror::~SimOwnWindowMirror() {
    remove();
}

bool SimOwnWindowMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) return false;
    switch (event->type()) {
    case QEvent::Show:
        shown_ = true;
        place();
        break;
    case QEvent::Hide:
        shown_ = false;
        remove();
        break;
    // Moves, resizes, a new title and raising (after which a new level is known) while shown.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
    case QEvent::ZOrderChange:
        if (shown_) place();
        break;
    default:
        break;
    }
    // False lets the window handle the event as usual.
    return false;
}

void SimOwnWindowMirror::place() {
    auto desktop = desktop_.lock();
    if (!desktop || !placement_) return;
    const Placement p = placement_();
    number_ = desktop->placeOwnWindow(number_, p.title, p.frame, p.level);
}

void SimOwnWindowMirror::remove() {
    if (!number_) return;
    // number_ is kept, so the next place() asks for the same number again.
    if (auto desktop = desktop_.lock()) desktop->removeOwnWindow(number_);
}

}  // namespace ovinta
