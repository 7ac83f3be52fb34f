#pragma once
// The state of a scrolling strip that follows the selection: which slot sits at the left edge,
// whether the strip is still as it opened, when it last stepped, and how it moves (a one-cell
// eased step, or at once). The strip item draws its cells on this and animates the moves it is
// told to; everything it decides comes from here. Main thread only.
#include "model/strip_layout.h"
#include "runtime/clock.h"

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class UserDefaults;

class NavigableStrip {
public:
    // Whether a selection made by the pointer also scrolls the strip (default false).
    static constexpr auto centerPointerKey = "navigation.centerPointer";
    // Whether the compact row opens with the selection centred rather than the first item at the
    // left (default false); the row's StripLayout::startAtLeft is its opposite.
    static constexpr auto compactCenterOnOpenKey = "navigation.compactCenterOnOpen";
    static bool compactCenterOnOpen(const UserDefaults& defaults);

    // The one-cell step that a selection change animates.
    static constexpr Duration stepDuration = std::chrono::milliseconds(85);
    // A change that follows the previous step sooner than this moves at once.
    static constexpr Duration quickSuccession = std::chrono::milliseconds(125);

    // What the environment adds to the selection rules: the system's Reduce Motion option and
    // "navigation.centerPointer" (a selection made by the pointer also scrolls the strip).
    struct Environment {
        bool reduceMotion = false;
        bool centerPointer = false;
        // "navigation.centerPointer" as stored, with the display's Reduce Motion.
        static Environment stored(const UserDefaults& defaults, bool reduceMotion);
        friend bool operator==(const Environment&, const Environment&) = default;
    };

    // A change of the leading slot.
    struct Move {
        int from = 0;
        int to = 0;
        bool animated = false;
        friend bool operator==(const Move&, const Move&) = default;
    };

    NavigableStrip(StripLayout layout, int selection, bool fromPointer, bool isRepeating, double cellWidth,
                   double gap);

    const StripLayout& layout() const { return layout_; }
    int selection() const { return selection_; }
    bool fromPointer() const { return fromPointer_; }
    bool isRepeating() const { return isRepeating_; }
    double cellWidth() const { return cellWidth_; }
    double gap() const { return gap_; }
    std::optional<int> leading() const { return leading_; }
    bool opening() const { return opening_; }
    std::optional<Instant> lastStep() const { return lastStep_; }

    // Told the item indices of the cells the strip's position covers: when first shown and
    // whenever the list changes.
    std::function<void(const std::vector<int>&)> visible;
    // Told the item indices of the cells at least half on screen, whenever that set changes.
    std::function<void(const std::vector<int>&)> onScreen;

    // The list changed (count, capacity, mode or start setting): the strip starts afresh at the
    // selection, without animation. Nothing when the layout is equal.
    std::optional<Move> setLayout(const StripLayout& layout);
    // The selection changed; `now` on the continuous clock. The move to make, if any.
    std::optional<Move> select(int selection, bool fromPointer, bool isRepeating, Instant now,
                               const Environment& environment);
    // The user began scrolling by hand.
    void beginScrolling();
    // The user scrolled to this leading slot (snapped to a cell, within the slots).
    void scrolled(int leading);
    // Scrolling came to rest: in a circular strip the leading slot is renumbered into the middle
    // copy (same items in the same places). The renumbering, if any.
    std::optional<Move> settle();

    // The item indices the strip's position covers (the `visible` report).
    std::vector<int> visibleIndices() const;
    // Calls `visible`; the strip item does so when first shown.
    void reportVisible() const;
    // The cells at least half inside the viewport at `offset` (content x of the viewport's left
    // edge); calls `onScreen` when the set changed.
    void reportOnScreen(double offset, double viewportWidth);

    // --- Geometry of the content: slot s starts at x(s); the viewport shows `capacity` cells ---
    double pitch() const { return cellWidth_ + gap_; }
    double slotX(int slot) const;
    // The content x at the viewport's left edge for a leading slot.
    double offset(int leading) const { return slotX(leading); }
    double contentWidth() const;
    double viewportWidth() const;
    // The leading slot nearest to a content offset, kept so the viewport stays inside the slots.
    int nearestLeading(double offset) const;
    // The slots whose cells intersect the viewport at `offset`, widened by `margin` cells.
    std::vector<int> slotsAround(double offset, int margin) const;
    // The item a slot shows.
    int item(int slot) const;
    // Cells at least half inside a viewport at `offset`.
    std::vector<int> onScreenIndices(double offset, double viewportWidth) const;

private:
    std::optional<Move> moveTo(int target, bool animated);

    StripLayout layout_;
    int selection_;
    bool fromPointer_;
    bool isRepeating_;
    double cellWidth_;
    double gap_;
    std::optional<int> leading_;
    bool opening_ = true;
    std::optional<Instant> lastStep_;
    std::optional<std::vector<int>> reportedOnScreen_;
};

}  // namespace ovinta
