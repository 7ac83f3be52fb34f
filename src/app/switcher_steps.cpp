/*
 * Wraps an unbounded step target into the list of items and keeps the unwrapped value beside the
 * index, so later steps and refits continue from the same position.
 */
#include "app/switcher_steps.h"

namespace ovinta {

std::optional<int> SwitcherSteps::wrapped(int target, int count) {
    if (count < 1) return std::nullopt;
    // The remainder of a negative number is negative in C++, hence the added count: target -1 of 5
    // items gives (-1 + 5) % 5 = 4.
    return ((target % count) + count) % count;
}

int SwitcherSteps::base(std::optional<int> originPosition, int step) {
    if (originPosition) return *originPosition;
    // A first step forwards goes from -1 to 0, the first item; backwards it goes from 0 to -1,
    // which wraps to the last.
    return step > 0 ? -1 : 0;
}

GallerySelection SwitcherSteps::stepped(const GallerySelection& previous, int target, int count, bool repeating,
                                        std::optional<QPointF> pointer) {
    GallerySelection next;
    next.index = wrapped(target, count).value_or(previous.index);
    next.hovered.reset();
    next.isRepeating = repeating;
    next.lastInputLocation = pointer;
    next.unwrappedIndex = target;
    return next;
}

GallerySelection SwitcherSteps::refitted(const GallerySelection& previous, int count) {
    GallerySelection next = previous;
    if (auto index = wrapped(previous.unwrappedIndex, count)) {
        next.index = *index;
        if (next.hovered && *next.hovered >= count) next.hovered.reset();
    }
    return next;
}

}  // namespace ovinta
