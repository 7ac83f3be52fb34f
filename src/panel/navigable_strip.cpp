/*
 * Maps a selection to the slot at the strip's left edge and reports which items that position
 * shows. Selection, layout changes and settling go through one helper that stores the new slot and
 * returns a move only if it differs; hand scrolling stores the slot directly. Slots can run over
 * several copies of the items, so a slot becomes an item only through a modulo. The geometry
 * methods convert between slots and content offsets, counted from the lowest slot.
 */
#include "panel/navigable_strip.h"

#include "platform/user_defaults.h"
#include "runtime/checked_cast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ovinta {

bool NavigableStrip::compactCenterOnOpen(const UserDefaults& defaults) {
    return defaults.boolean(QString::fromLatin1(compactCenterOnOpenKey), false);
}

NavigableStrip::Environment NavigableStrip::Environment::stored(const UserDefaults& defaults, bool reduceMotion) {
    return Environment{reduceMotion, defaults.boolean(QString::fromLatin1(centerPointerKey), false)};
}

NavigableStrip::NavigableStrip(StripLayout layout, int selection, bool fromPointer, bool isRepeating,
                               double cellWidth, double gap)
    : layout_(layout),
      selection_(selection),
      fromPointer_(fromPointer),
      isRepeating_(isRepeating),
      cellWidth_(cellWidth),
      gap_(gap),
      leading_(layout.leading(selection, std::nullopt, true)) {}

std::optional<NavigableStrip::Move> NavigableStrip::moveTo(int target, bool animated) {
    const int from = leading_.value_or(0);
    // Stored at once, even for an animated move: later decisions start from the destination, not
    // from where the animation has got to.
    leading_ = target;
    if (from == target) return std::nullopt;
    return Move{from, target, animated};
}

std::optional<NavigableStrip::Move> NavigableStrip::setLayout(const StripLayout& layout) {
    if (layout == layout_) return std::nullopt;
    layout_ = layout;
    opening_ = true;
    // Forgetting the last set makes the next on-screen report go out even if the indices are the
    // same, since they may now stand for other items.
    reportedOnScreen_.reset();
    auto move = moveTo(layout_.leading(selection_, std::nullopt, true), false);
    // Must follow the move, because the visible indices are computed from the new leading slot.
    reportVisible();
    return move;
}

std::optional<NavigableStrip::Move> NavigableStrip::select(int selection, bool fromPointer, bool isRepeating,
                                                           Instant now, const Environment& environment) {
    fromPointer_ = fromPointer;
    isRepeating_ = isRepeating;
    if (selection == selection_) return std::nullopt;
    // Recorded before the early returns below, so a later layout change starts at this selection
    // even if the strip did not scroll for it.
    selection_ = selection;

    if (fromPointer && (!environment.centerPointer || layout_.mode == StripMode::standard)) return std::nullopt;
    // The number of cells left of the middle: 3 for a capacity of 7, 2 for 6. Once the selection
    // gets that far, the strip stops counting as newly opened.
    const int h = (layout_.capacity - 1) / 2;
    if (selection >= h || fromPointer) opening_ = false;
    const int target = layout_.leading(selection, leading_, opening_);
    const bool recent = lastStep_ && now - *lastStep_ < quickSuccession;
    // Set even when the strip then stays put, so a step that does not scroll still makes a quick
    // successor jump instead of glide.
    lastStep_ = now;
    const int current = leading_.value_or(0);
    if (target == current) return std::nullopt;
    // Only a single-cell step that does not follow another closely glides; repeats, jumps and
    // the page-like "Som før" move at once.
    const bool animated = !recent && !environment.reduceMotion && std::abs(target - current) == 1 && !isRepeating &&
                          layout_.mode != StripMode::standard;
    return moveTo(target, animated);
}

void NavigableStrip::beginScrolling() { opening_ = false; }

void NavigableStrip::scrolled(int leading) {
    const auto range = layout_.slotRange();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With slots 0 to 4 and capacity 7 the bound would be -2; it becomes 0.
    leading_ = std::clamp(leading, range.lower, std::max(range.lower, range.upper - layout_.capacity));
}

std::optional<NavigableStrip::Move> NavigableStrip::settle() {
    // When all items fit, or outside the circular mode, there is nothing to renumber.
    if (!leading_ || layout_.mode != StripMode::circular || layout_.capacity >= layout_.count) return std::nullopt;
    return moveTo(layout_.normalized(*leading_), false);
}

std::vector<int> NavigableStrip::visibleIndices() const {
    const int start = leading_ ? *leading_ : layout_.leading(selection_, std::nullopt, opening_);
    return layout_.indices(start);
}

void NavigableStrip::reportVisible() const {
    if (visible) visible(visibleIndices());
}

void NavigableStrip::reportOnScreen(double offset, double viewportWidth) {
    // Returns before recording anything, so a callback attached later still receives the current
    // set.
    if (!onScreen) return;
    auto now = onScreenIndices(offset, viewportWidth);
    if (reportedOnScreen_ && *reportedOnScreen_ == now) return;
    reportedOnScreen_ = now;
    onScreen(now);
}

double NavigableStrip::slotX(int slot) const { return (slot - layout_.slotRange().lower) * pitch(); }

double NavigableStrip::contentWidth() const {
    const auto range = layout_.slotRange();
    // Each slot contributes a cell and a gap, but no gap follows the last cell; the max covers an
    // empty range.
    return std::max(0.0, (range.upper - range.lower) * pitch() - gap_);
}

double NavigableStrip::viewportWidth() const { return std::max(0.0, layout_.capacity * pitch() - gap_); }

int NavigableStrip::nearestLeading(double offset) const {
    const auto range = layout_.slotRange();
    // Rounds to the nearest cell: at pitch 100, offset 260 gives 3 slots past the lowest. A zero
    // pitch counts as no offset.
    const qint64 slot = qint64(range.lower) + checkedCast<int>(std::round(pitch() > 0 ? offset / pitch() : 0));
    return int(std::clamp<qint64>(slot, range.lower, std::max(range.lower, range.upper - layout_.capacity)));
}

std::vector<int> NavigableStrip::slotsAround(double offset, int margin) const {
    std::vector<int> out;
    const auto range = layout_.slotRange();
    if (pitch() <= 0 || range.upper <= range.lower) return out;
    // In 64 bits: a far offset gives a slot count near the ends of int.
    const qint64 first = std::max<qint64>(range.lower, qint64(range.lower) + checkedCast<int>(std::floor(offset / pitch())) - margin);
    // The end is inclusive, hence the -1. With pitch 100, gap 10, capacity 5, offset 250 and
    // margin 1, slots 1 to 8 result, if the range holds them.
    const qint64 last = std::min<qint64>(
        range.upper - 1, qint64(range.lower) + checkedCast<int>(std::ceil((offset + viewportWidth()) / pitch())) - 1 + margin);
    for (qint64 s = first; s <= last; ++s) out.push_back(int(s));
    return out;
}

int NavigableStrip::item(int slot) const {
    if (layout_.count < 1) return 0;
    // The second modulo handles negative slots, whose remainder is negative in C++: slot -1 of 5
    // items gives 4.
    return ((slot % layout_.count) + layout_.count) % layout_.count;
}

std::vector<int> NavigableStrip::onScreenIndices(double offset, double viewportWidth) const {
    std::vector<int> out;
    const auto range = layout_.slotRange();
    for (int s = range.lower; s < range.upper; ++s) {
        const double x0 = slotX(s);
        const double overlap = std::min(x0 + cellWidth_, offset + viewportWidth) - std::max(x0, offset);
        // The overlap is negative for cells outside the viewport. A 90-wide cell counts from 45
        // visible; the width test keeps zero-width cells from passing.
        if (overlap >= cellWidth_ / 2 && cellWidth_ > 0) out.push_back(item(s));
    }
    return out;
}

}  // namespace ovinta
