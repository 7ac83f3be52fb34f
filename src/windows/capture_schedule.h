#pragma once
// Which thumbnails a session captures next and when it shows them: the board's visible rows and
// on-screen tiles, and the pure rules over them. The window catalog holds one and runs the
// capture loop; this type only answers.
//
// Order of work: visible rows that show nothing (at most eight at a time), then the strip's two
// neighbours (strip mode only), then a refresh of visible rows that show a cached image.
#include "model/strip_mode.h"
#include "windows/gallery_entry.h"
#include "runtime/ordered_map.h"
#include "windows/window_thumbnail_key.h"
#include "windows/window_thumbnail_request.h"

#include <QImage>
#include <QString>

#include <unordered_set>
#include <vector>

namespace ovinta {

struct CaptureSchedule {
    using Key = WindowThumbnailKey;
    using Images = OrderedMap<Key, QImage>;
    using Requests = OrderedMap<Key, WindowThumbnailRequest>;

    static constexpr int batchLimit = 8;

    // Indices into the entries whose thumbnails are wanted now: the strip's visible run in strip
    // order, or the expanded grid's shown tiles in the order they appeared.
    std::vector<int> visible;
    bool expanded = false;
    // Indices of the strip tiles on screen, and the keys whose tiles have appeared.
    std::vector<int> viewport;
    std::unordered_set<Key> appeared;

    // What the board reports on screen, as one coverage line counts it.
    struct Coverage {
        int visible = 0;    // viewport indices
        int matched = 0;    // distinct keys among them
        int available = 0;  // of those, with an image shown
        int ready = 0;      // of those, whose tiles have appeared
        QString text() const;
        friend bool operator==(const Coverage&, const Coverage&) = default;
    };

    // The strip's run replaces whatever was visible.
    void setStrip(std::vector<int> indices);
    // One tile of the expanded grid at `position` appeared or disappeared; the first call after
    // strip mode drops the strip's run.
    void setTile(int position, bool shown);
    // True when the key had not appeared before.
    bool markAppeared(const Key& key) { return appeared.insert(key).second; }
    void reset() { *this = CaptureSchedule{}; }

    // The keys of the entries at `indices`, in order; indices outside the entries and entries
    // without a key are skipped, repeated indices repeat their key.
    static std::vector<Key> keys(const std::vector<GalleryEntry>& entries, const std::vector<int>& indices);

    // The next batch; empty when nothing is left to capture.
    std::vector<Key> nextBatch(const std::vector<GalleryEntry>& entries, const Requests& pending,
                               const Images& images, StripMode stripMode) const;
    // True while a visible row shows nothing, has no fresh image and is still to be captured:
    // the visible thumbnails then replace their placeholders together.
    bool holdsPublish(const std::vector<GalleryEntry>& entries, const Images& images, const Images& fresh,
                      const Requests& pending) const;
    Coverage coverage(const std::vector<GalleryEntry>& entries, const Images& images) const;
};

}  // namespace ovinta
