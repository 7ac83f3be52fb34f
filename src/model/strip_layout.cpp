/*
 * Maps a selection to a leading slot, and slots to items. leading() picks the slot, normalized()
 * moves it back to the middle copy without changing the items shown, indices() lists the items
 * from there, and neighbors() takes that list to find what lies just outside it. Nothing is kept
 * between calls; the caller passes the current slot back in.
 */
#include "model/strip_layout.h"

#include <algorithm>
#include <cstdlib>

namespace ovinta {

StripLayout::Slots StripLayout::slotRange() const {
    if (wraps()) return {-count, 2 * count};
    return {0, std::max(count, 0)};
}

int StripLayout::item(int slot) const {
    if (count <= 0) return 0;
    // The second modulo is needed because % keeps the sign: with 10 items, slot -1 gives -1, then
    // 9.
    return ((slot % count) + count) % count;
}

int StripLayout::leading(int selection, std::optional<int> near, bool opening) const {
    if (capacity >= count) return 0;
    const int h = half();
    if (opening && mode == StripMode::circular && startAtLeft && selection <= h) return 0;
    // Moves only as far as needed: with 5 cells, selection 6 from slot 0 leads at 2, and selection
    // 1 from slot 4 leads at 1.
    if (mode == StripMode::standard)
        return std::min(selection, std::max(near.value_or(0), selection - capacity + 1));
    const int r = selection - h;
    if (mode == StripMode::bounded) return std::min(count - capacity, std::max(r, 0));
    if (!near) return r;
    std::optional<int> best;
    // The same item sits in three copies; the one nearest the current slot wins. With 10 items, 5
    // cells, selection 0 and near 7, the candidates are -2, 8 and -12; the last is out of range
    // and 8 wins, so the strip moves one slot on instead of nine back.
    for (int candidate : {r, r + count, r - count}) {
        if (candidate < -count || candidate + capacity > 2 * count) continue;
        if (!best || std::abs(candidate - *near) < std::abs(*best - *near)) best = candidate;
    }
    return best.value_or(r);
}

int StripLayout::normalized(int leading) const {
    if (!wraps()) return leading;
    const int h = half();
    // Shifting by half keeps the selected cell, not the left edge, within 0 ..< count: in that
    // example 8 becomes -2.
    return (((leading + h) % count) + count) % count - h;
}

std::vector<int> StripLayout::indices(int start) const {
    std::vector<int> result;
    if (count <= 0 || capacity <= 0) return result;
    if (!wraps()) start = std::clamp(start, 0, std::max(count - capacity, 0));
    const int n = std::min(capacity, count);
    result.reserve(size_t(n));
    for (int i = 0; i < n; ++i) result.push_back(item(start + i));
    return result;
}

std::vector<int> StripLayout::neighbors(const std::vector<int>& visible) const {
    std::vector<int> result;
    if (visible.empty() || int(visible.size()) >= count) return result;
    const bool wrap = wraps();
    auto consider = [&](int index) {
        if (!wrap && (index < 0 || index >= count)) return;
        const int i = item(index);
        if (std::find(visible.begin(), visible.end(), i) != visible.end()) return;
        // With one hidden item in a circular strip, both sides lead to it; it is listed once.
        if (std::find(result.begin(), result.end(), i) != result.end()) return;
        result.push_back(i);
    };
    consider(visible.back() + 1);
    consider(visible.front() - 1);
    return result;
}

}  // namespace ovinta
