/*
 * Turns tile positions in columns and rows into rectangles, and a vertical drag back into a number
 * of rows. rect() adds up the real track heights, while rowDelta() treats each row as rowHeight
 * tall and adds the strip's extra height from the strip's row on. Both take the strip's current
 * row as an argument, so a strip that has moved can be measured without changing the stored
 * tracks.
 */
#include "boards/gallery_grid_metrics.h"

#include "runtime/checked_cast.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

constexpr qint64 bound = 1 << 20;

// The track of `row`, 0 outside the tracks.
double trackAt(const std::vector<double>& tracks, qint64 row) {
    return row >= 0 && row < qint64(tracks.size()) ? tracks[std::size_t(row)] : 0;
}

// Sum of the tracks of rows [from, to), rows outside counting 0.
double sumTracks(const std::vector<double>& tracks, qint64 from, qint64 to) {
    double sum = 0;
    const qint64 first = std::max<qint64>(from, 0);
    const qint64 last = std::min<qint64>(to, qint64(tracks.size()));
    for (qint64 i = first; i < last; ++i) sum += tracks[std::size_t(i)];
    return sum;
}

bool onTracks(const std::vector<double>& tracks, int row) { return row >= 0 && row < int(tracks.size()); }

}  // namespace

double GalleryGridMetrics::height() const {
    double sum = 0;
    for (double t : tracks) sum += t;
    // The size is made an int before subtracting, so an empty grid gives -1, raised to 0 gaps,
    // instead of wrapping round.
    return sum + gap * double(std::max<int>(int(tracks.size()) - 1, 0));
}

QRectF GalleryGridMetrics::rect(const GalleryArrangement::Tile& tile, std::optional<int> stripRow) const {
    std::vector<double> t = tracks;
    // The swap is done on the copy. Tracks 50, 120, 50 with windowRow 1 and the strip at row 2
    // become 50, 50, 120; a row off the tracks leaves the order as it is.
    if (stripRow && *stripRow != windowRow && onTracks(t, *stripRow) && onTracks(t, windowRow))
        std::swap(t[std::size_t(*stripRow)], t[std::size_t(windowRow)]);
    // A unit is one column with its gap: width 400 and gap 8 give 102, so a tile of one column is
    // 94 wide and one of two columns 196.
    const double unit = (width + gap) * 0.25;
    const double x = unit * double(tile.x);
    const double w = unit * double(tile.width) - gap;
    // Far off the grid every row is empty; held so the sums cannot overflow.
    const qint64 row = std::clamp<qint64>(tile.y, -bound, bound);
    const qint64 rows = std::clamp<qint64>(tile.height, -bound, bound);
    // Gaps are counted for rows beyond the tracks too, so tiles placed there still get increasing
    // tops.
    const double y = sumTracks(t, 0, row) + gap * double(row);
    const double h = sumTracks(t, row, row + rows) + gap * double(rows - 1);
    return {x, y, w, h};
}

int GalleryGridMetrics::rowDelta(const GalleryArrangement::Tile& tile, GalleryArrangement::Edit edit,
                                 double translation, int stripRow) const {
    const double p = rowHeight + gap;
    // The strip's own tile moves in plain rows of height p, and its result is not held to the
    // tracks.
    if (tile.id.isWindows()) {
        if (p == 0) return 0;
        // std::round rounds halves away from zero.
        return checkedCast<int>(std::round(translation / p));
    }
    const qint64 y = std::clamp<qint64>(tile.y, -bound, bound);
    // A move follows the tile's first row, the other edits its last: y 1 and height 2 give row 2.
    const qint64 r = edit == GalleryArrangement::Edit::move ? y : y + std::clamp<qint64>(tile.height, -bound, bound) - 1;
    const double e = trackAt(tracks, windowRow) - rowHeight;
    // The point followed is the middle of that row, so the target changes when the middle crosses
    // a row's lower edge. With p = 100, row 0 and the strip further down, a drag of 60 puts it at
    // 110, which is row 1.
    double pos = translation + p * double(r) + p / 2;
    // A strip above the row pushes it down by the strip's extra height; the row edges below get
    // the same shift.
    if (stripRow < r) pos += e;
    const int n = int(tracks.size());
    // Starts at the last row, so a point below all the tracks stays there. A point above the grid
    // stops at row 0.
    int target = std::max(n - 1, 0);
    for (int i = 0; i < n; ++i) {
        double bottom = p * double(i + 1);
        if (i >= stripRow) bottom += e;
        if (bottom > pos) {
            target = i;
            break;
        }
    }
    return int(qint64(target) - r);
}

}  // namespace ovinta
