/*
 * Hit-tests registered targets on each move and publishes the winner's token. Tracker and target
 * each list the other, so whichever is destroyed first takes itself out of the survivor's list.
 */
#include "panel/widget_pointer.h"

#include <algorithm>

namespace ovinta {

WidgetPointer::Target::Target() : token_(QUuid::createUuid()) {}

WidgetPointer::Target::~Target() {
    // remove() edits only the tracker's list, so the vector walked here stays unchanged.
    for (auto& pointer : pointers_)
        if (pointer) pointer->remove(this);
}

WidgetPointer::~WidgetPointer() {
    for (Target* target : targets_)
        std::erase_if(target->pointers_, [this](const QPointer<WidgetPointer>& p) { return !p || p == this; });
}

void WidgetPointer::add(Target* target) {
    if (!target || std::find(targets_.begin(), targets_.end(), target) != targets_.end()) return;
    targets_.push_back(target);
    target->pointers_.push_back(QPointer<WidgetPointer>(this));
}

void WidgetPointer::remove(Target* target) { std::erase(targets_, target); }

void WidgetPointer::move(const QObject* window, QPointF point) {
    const Target* hit = nullptr;
    for (const Target* target : targets_) {
        if (!target->window() || target->window() != window || target->isHiddenOrHasHiddenAncestor()) continue;
        if (!target->containsVisible(point)) continue;
        // Registration order does not decide an overlap: a later hit replaces the current one only
        // if it is above it.
        if (!hit || target->isAbove(*hit)) hit = target;
    }
    setActive(hit ? std::optional(hit->token()) : std::nullopt);
}

void WidgetPointer::clear() { setActive(std::nullopt); }

void WidgetPointer::setActive(std::optional<QUuid> token) {
    if (token == active_) return;
    // Stored before the signal, so slots that call active() read the new token.
    active_ = token;
    emit activeChanged();
}

}  // namespace ovinta
