#pragma once
// The arithmetic of moving a switcher selection. Keyboard steps add to an unbounded position
// (the endless strip scrolls by it); the selected item is that position wrapped into the items.
#include "panel/gallery_selection.h"

#include <QPointF>

#include <optional>

namespace ovinta {

struct SwitcherSteps {
    // `target` wrapped into 0 ..< count; none when there are no items.
    static std::optional<int> wrapped(int target, int count);
    // Where the first step of a session starts: the origin's position, or just before the first
    // item (forwards) or on it (backwards) when the origin is not among the items.
    static int base(std::optional<int> originPosition, int step);
    // The selection after a step to `target`. The index stays when there are no items.
    static GallerySelection stepped(const GallerySelection& previous, int target, int count, bool repeating,
                                    std::optional<QPointF> pointer);
    // The selection kept at its unwrapped position after the number of items changed; a hover
    // beyond the items is dropped.
    static GallerySelection refitted(const GallerySelection& previous, int count);
};

}  // namespace ovinta
