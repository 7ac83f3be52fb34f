#pragma once
// The arithmetic of a scrolling strip of `capacity` cells over `count` items: which slot sits at
// the left edge for a selection, which items the cells show and which to load next.
//
// Slots: a circular strip with more items than cells lays out three copies of the list, slots
// -count ..< 2 * count; any other strip slots 0 ..< count. Slot s shows item s modulo count.
#include "model/strip_mode.h"

#include <optional>
#include <vector>

namespace ovinta {

struct StripLayout {
    int count = 0;
    int capacity = 0;
    StripMode mode = StripMode::standard;
    // In circular mode a freshly opened strip starts with the first item in the leftmost cell.
    bool startAtLeft = false;

    struct Slots {
        int lower = 0;  // first slot
        int upper = 0;  // one past the last slot
        friend bool operator==(const Slots&, const Slots&) = default;
    };
    Slots slotRange() const;

    // The leading slot that shows `selection`, given the current leading slot (`near`).
    int leading(int selection, std::optional<int> near, bool opening) const;
    // The equivalent slot in the middle copy of a circular strip.
    int normalized(int leading) const;
    // The items of the cells from `start` on.
    std::vector<int> indices(int start) const;
    // The items just after and just before the visible ones, to load next.
    std::vector<int> neighbors(const std::vector<int>& visible) const;

    friend bool operator==(const StripLayout&, const StripLayout&) = default;

private:
    int half() const { return (capacity - 1) / 2; }
    bool wraps() const { return mode == StripMode::circular && capacity < count; }
    int item(int slot) const;
};

}  // namespace ovinta
