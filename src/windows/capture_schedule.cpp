/*
 * Answers which thumbnails to capture next and whether publishing should wait, working from row
 * indices that are translated to thumbnail keys. The strip or the expanded grid updates the
 * visible indices, and the batch and publish rules read them together with the caller's pending
 * requests and images. Coverage is counted from the separate viewport indices instead. The queries
 * change no state, so the caller must update its requests and images for a later batch to differ.
 */
#include "windows/capture_schedule.h"

#include "model/strip_layout.h"

#include <algorithm>

namespace ovinta {

QString CaptureSchedule::Coverage::text() const {
    return QStringLiteral("visible=%1 matched=%2 available=%3 ready=%4").arg(visible).arg(matched).arg(available).arg(ready);
}

void CaptureSchedule::setStrip(std::vector<int> indices) {
    // Leaving expanded mode makes the next `setTile` call start from an empty list again.
    expanded = false;
    visible = std::move(indices);
}

void CaptureSchedule::setTile(int position, bool shown) {
    if (!expanded) {
        visible.clear();
        expanded = true;
    }
    // Removing first avoids duplicates and moves a tile shown again to the end: showing 4, 6, 4
    // leaves {6, 4}.
    std::erase(visible, position);
    if (shown) visible.push_back(position);
}

std::vector<CaptureSchedule::Key> CaptureSchedule::keys(const std::vector<GalleryEntry>& entries,
                                                       const std::vector<int>& indices) {
    std::vector<Key> result;
    result.reserve(indices.size());
    for (int i : indices) {
        if (i < 0 || i >= int(entries.size())) continue;
        if (const auto& key = entries[std::size_t(i)].key) result.push_back(*key);
    }
    return result;
}

// Tries three tiers in order and returns the first that has work. A later tier is reached only
// when the earlier ones are empty, so refreshing cached images never delays a row that shows
// nothing.
std::vector<CaptureSchedule::Key> CaptureSchedule::nextBatch(const std::vector<GalleryEntry>& entries,
                                                            const Requests& pending, const Images& images,
                                                            StripMode stripMode) const {
    std::vector<Key> candidates;
    for (const Key& key : keys(entries, visible))
        if (pending.contains(key)) candidates.push_back(key);

    auto firstOf = [](const std::vector<Key>& list) {
        // The minimum keeps the end iterator inside a short list: 11 keys give the first 8, and 3
        // keys give all 3.
        return std::vector<Key>(list.begin(), list.begin() + std::min<std::ptrdiff_t>(batchLimit, list.size()));
    };

    std::vector<Key> missing;
    for (const Key& key : candidates)
        if (!images.contains(key)) missing.push_back(key);
    if (!missing.empty()) return firstOf(missing);

    if (!expanded) {
        StripLayout strip{int(entries.size()), int(visible.size()), stripMode, false};
        std::vector<Key> neighbours;
        // Neighbours are captured only when they have no image; unlike visible rows, they are not
        // refreshed here.
        for (const Key& key : keys(entries, strip.neighbors(visible)))
            if (pending.contains(key) && !images.contains(key)) neighbours.push_back(key);
        if (!neighbours.empty()) return neighbours;
    }

    // Visible rows that show a cached image and have not been taken anew in this session.
    return firstOf(candidates);
}

bool CaptureSchedule::holdsPublish(const std::vector<GalleryEntry>& entries, const Images& images,
                                   const Images& fresh, const Requests& pending) const {
    for (const Key& key : keys(entries, visible))
        if (!images.contains(key) && !fresh.contains(key) && pending.contains(key)) return true;
    return false;
}

CaptureSchedule::Coverage CaptureSchedule::coverage(const std::vector<GalleryEntry>& entries,
                                                    const Images& images) const {
    // Rows sharing a key count once, so three viewport rows with two distinct keys give visible=3
    // matched=2.
    std::unordered_set<Key> matched;
    for (const Key& key : keys(entries, viewport)) matched.insert(key);
    Coverage c;
    c.visible = int(viewport.size());
    c.matched = int(matched.size());
    for (const Key& key : matched) {
        // The two counts are independent: a tile can have appeared before its image is available.
        if (images.contains(key)) ++c.available;
        if (appeared.count(key)) ++c.ready;
    }
    return c;
}

}  // namespace ovinta
