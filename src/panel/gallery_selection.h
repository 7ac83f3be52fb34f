#pragma once
// Which choice of the open switcher is selected and which one is under the pointer. Positions
// index the session's choices (applications, or window rows).
#include <QPointF>

#include <optional>
#include <vector>

namespace ovinta {

struct GallerySelection {
    int index = 0;
    std::optional<int> hovered;
    // The latest move came from a held key's auto-repeat: views skip their step animation.
    bool isRepeating = false;
    // Event space, at the latest input that moved the selection or the hover.
    std::optional<QPointF> lastInputLocation;
    // Keyboard steps add to it without bound; the circular strip scrolls by it.
    int unwrappedIndex = 0;

    // An application quit while the panel is open. `owners` gives, per choice, the index of the
    // application it belongs to. The selection stays on its choice when that survives, else moves
    // to the next surviving one (the last when none follows); nothing changes when no choice
    // survives.
    void removeApp(int app, const std::vector<int>& owners, QPointF pointer);

    // The pointer moved inside the tile at `position`. A pointer that has not moved since the last
    // input (a keyboard step records the location too) moves nothing, nor does a new location on
    // the tile already hovered.
    void point(int position, QPointF location, bool selects);

    // Exact: points compare both coordinates without tolerance.
    friend bool operator==(const GallerySelection& a, const GallerySelection& b);
};

}  // namespace ovinta
