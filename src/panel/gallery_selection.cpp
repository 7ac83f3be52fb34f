/*
 * Keeps the selected and hovered positions consistent when choices disappear or the pointer moves.
 * Both operations finish by recording the pointer's location, which lets the next pointer event be
 * recognised as one without movement.
 */
#include "panel/gallery_selection.h"

#include <algorithm>

namespace ovinta {

namespace {
bool samePoint(const std::optional<QPointF>& a, const std::optional<QPointF>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x() == b->x() && a->y() == b->y());
}
}  // namespace

void GallerySelection::removeApp(int app, const std::vector<int>& owners, QPointF pointer) {
    const auto remaining = std::count_if(owners.begin(), owners.end(), [app](int o) { return o != app; });
    if (remaining == 0) return;
    // Survivors before the old index give the new position. With owners {0, 1, 1, 2}, index 2 and
    // app 1 removed, one survivor precedes it, so position 1 is the old choice 3.
    const auto limit = std::clamp<std::size_t>(std::size_t(std::max(index, 0)), 0, owners.size());
    const auto before = std::count_if(owners.begin(), owners.begin() + std::ptrdiff_t(limit),
                                      [app](int o) { return o != app; });
    // The cap matters when no survivor follows: the count would then point one past the end.
    const int position = int(std::min<std::ptrdiff_t>(before, remaining - 1));
    unwrappedIndex = position;
    index = position;
    hovered.reset();
    isRepeating = false;
    lastInputLocation = pointer;
}

void GallerySelection::point(int position, QPointF location, bool selects) {
    if (samePoint(lastInputLocation, location)) return;
    if (hovered && *hovered == position) return;
    lastInputLocation = location;
    hovered = position;
    isRepeating = false;
    if (selects) {
        unwrappedIndex = position;
        index = position;
    }
}

bool operator==(const GallerySelection& a, const GallerySelection& b) {
    return a.index == b.index && a.hovered == b.hovered && a.isRepeating == b.isRepeating &&
           samePoint(a.lastInputLocation, b.lastInputLocation) && a.unwrappedIndex == b.unwrappedIndex;
}

}  // namespace ovinta
