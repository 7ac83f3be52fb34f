// The collision rules of board edits: moving, resizing and nudging tiles. Every public operation
// answers either a valid layout or its input unchanged, never a half-resolved one.
#include "model/gallery_arrangement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ovinta {

namespace {
using Int = __int128;

// A wide result as a stored coordinate, or none when it does not fit one.
std::optional<qint64> narrow(Int value) {
    // The limits are compared in the wide type, before the cast could change the value.
    if (value < Int(std::numeric_limits<qint64>::min()) || value > Int(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(value);
}

int sign(Int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

// Pushes whatever overlaps the given tile in one direction, and then whatever those tiles hit in
// turn. Tiles are changed in place even when the answer is false, so callers work on a copy they
// can drop. They also check valid() afterwards, because this only resolves overlaps with the
// pushing tiles.
bool GalleryArrangement::clear(size_t index, int dx, int dy, const std::vector<size_t>& locked) {
    const Tile pusher = tiles[index];
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i == index) continue;
        Tile& t = tiles[i];
        if (!t.overlaps(pusher)) continue;
        if (std::find(locked.begin(), locked.end(), i) != locked.end()) return false;
        std::optional<qint64> x = t.x, y = t.y;
        // The pushed tile lands flush against the pusher: one at x = 1 with width 2 sends it to x
        // = 3 going right, and a tile of width 1 to x = 0 going left.
        if (dx > 0) x = narrow(Int(pusher.x) + pusher.width);
        if (dx < 0) x = narrow(Int(pusher.x) - t.width);
        if (dy > 0) y = narrow(Int(pusher.y) + pusher.height);
        if (dy < 0) y = narrow(Int(pusher.y) - t.height);
        if (!x || !y) return false;
        t.x = *x;
        t.y = *y;
        if (!t.fits()) return false;
        // Each tile pushed on the way here is locked for the deeper calls, so a chain cannot move
        // its own pushers, and the recursion ends once the tiles run out.
        std::vector<size_t> chain = locked;
        chain.push_back(i);
        if (!clear(i, dx, dy, chain)) return false;
    }
    return true;
}

GalleryArrangement GalleryArrangement::moving(const Tile& tile, qint64 dx, qint64 dy) const {
    const auto k = indexOf(tile.id);
    if (!k) return *this;
    const Tile& t = tiles[*k];
    // The shift is cut to what the grid allows: a tile at x = 1 with width 2 can go from -1 to +1,
    // so dx = 3 becomes 1.
    const Int mx = std::max(-Int(t.x), std::min(Int(columns) - (Int(t.x) + t.width), Int(dx)));
    const Int my = std::max(-Int(t.y), std::min(Int(rowsOnGrid) - (Int(t.y) + t.height), Int(dy)));
    if (mx == 0 && my == 0) return *this;
    const auto x = narrow(Int(t.x) + mx), y = narrow(Int(t.y) + my);
    if (!x || !y) return *this;

    GalleryArrangement moved = *this;
    moved.tiles[*k].x = *x;
    moved.tiles[*k].y = *y;
    // A free destination is taken as it is, without pushing any neighbour.
    if (moved.valid()) return moved;

    const auto w = indexOf(Block::windows());
    if (!w) return *this;
    // A module tile is never dropped onto the window row.
    if (moved.tiles[*k].overlaps(moved.tiles[*w])) return *this;

    std::pair<int, int> directions[2] = {{sign(mx), 0}, {0, sign(my)}};
    const auto magnitude = [](Int v) { return v < 0 ? -v : v; };
    // The axis with the longer shift is tried first; on a tie it is the horizontal one.
    if (magnitude(mx) < magnitude(my)) std::swap(directions[0], directions[1]);
    for (auto [a, b] : directions) {
        if (a == 0 && b == 0) continue;
        // First back toward where the mover came from (a swap), then onward.
        for (int factor : {-1, 1}) {
            // Every attempt needs a fresh copy, since a failed clear() leaves tiles half pushed.
            // The indexes stay right because the tile order is unchanged.
            GalleryArrangement attempt = moved;
            // Mover and strip are both locked. With 1 x 1 tiles at columns 0 and 1, moving the
            // first right sends the second to 1 - 1 = 0, so they swap.
            if (attempt.clear(*k, a * factor, b * factor, {*k, *w}) && attempt.valid()) return attempt;
        }
    }
    return *this;
}

GalleryArrangement GalleryArrangement::movingWindows(qint64 by) const {
    const auto w = indexOf(Block::windows());
    if (!w) return *this;
    const qint64 t = tiles[*w].y;
    Int target = Int(t) + by;
    const qint64 lastRow = rowsOnGrid - 1;
    // A target beyond the edge becomes the edge row, unless the strip is already there.
    if (target < 0) {
        if (t == 0) return *this;
        target = 0;
    }
    if (target >= lastRow) {
        if (t == lastRow) return *this;
        target = lastRow;
    }
    if (target == t) return *this;

    // A strip off the grid is never valid, so the walk toward a far-off row ends at the grid's edge.
    while (target != t && target >= 0 && target <= lastRow) {
        GalleryArrangement candidate = *this;
        candidate.tiles[*w].y = qint64(target);
        bool representable = true;
        for (size_t i = 0; i < candidate.tiles.size(); ++i) {
            if (i == *w) continue;
            Tile& other = candidate.tiles[i];
            if (t < target) {
                // Going down, tiles that start between the old and the new row move up one: with
                // the strip going from 0 to 2, rows 1 and 2 become 0 and 1.
                if (t < other.y && other.y <= target) other.y -= 1;
            } else {
                // Going up, the bottom edge decides instead, so a tall tile moves down only if it
                // lies wholly above the old strip row.
                const Int bottom = Int(other.y) + other.height;
                if (target < bottom && bottom <= t) {
                    if (auto y = narrow(Int(other.y) + 1))
                        other.y = *y;
                    else
                        representable = false;
                }
            }
        }
        if (representable && candidate.valid()) return candidate;
        // A row that would cut through a tall tile is refused, so the next row nearer the start is
        // tried.
        target += t < target ? -1 : 1;
    }
    return *this;
}

// Takes one step on a copy and commits it only when every check passes, so a refusal leaves this
// layout untouched.
bool GalleryArrangement::resize(const Block& id, int x, int y, bool lockRow) {
    const auto i = indexOf(id);
    if (!i) return false;
    GalleryArrangement candidate = *this;
    Tile& t = candidate.tiles[*i];
    const auto width = narrow(Int(t.width) + x), height = narrow(Int(t.height) + y);
    if (!width || !height) return false;
    t.width = *width;
    t.height = *height;
    if (!t.fits()) return false;
    // Only the resized tile is locked, so growing downward can push the strip along.
    if (!candidate.clear(*i, x, y, {*i})) return false;
    if (!candidate.valid()) return false;
    // This is where such a push is refused on a board whose strip must stay put.
    if (lockRow && candidate.windowRow() != windowRow()) return false;
    *this = std::move(candidate);
    return true;
}

GalleryArrangement GalleryArrangement::editing(const Block& id, Edit edit, qint64 dx, qint64 dy,
                                               bool lockRow) const {
    const auto k = indexOf(id);
    if (!k) return *this;
    const Tile& t = tiles[*k];
    if (t.id.isWindows()) return edit == Edit::move && !lockRow ? movingWindows(dy) : *this;
    if (edit == Edit::move) return moving(t, dx, dy);

    // Limited so that the width stays at least 1 and the right edge stays within the grid: x = 1
    // with width 2 allows -1 to +1.
    const Int m = edit == Edit::height
                      ? 0
                      : std::max(Int(1) - t.width, std::min(Int(columns) - (Int(t.x) + t.width), Int(dx)));
    const Int n = edit == Edit::width
                      ? 0
                      : std::max(Int(1) - t.height, std::min(Int(rowsOnGrid) - (Int(t.y) + t.height), Int(dy)));
    GalleryArrangement result = *this;
    // Each phase is a run of single steps that ends at its first refusal; shrinking comes first.
    auto phase = [&](Int steps, int x, int y) {
        // A refused step changes nothing, so repeating it would fail in the same way.
        for (Int s = 0; s < steps; ++s)
            if (!result.resize(id, x, y, lockRow)) break;
    };
    // In a corner drag that shrinks one axis and grows the other, the cells given up are free
    // before the growth needs them.
    if (m < 0) phase(-m, -1, 0);
    if (n < 0) phase(-n, 0, -1);
    if (m > 0) phase(m, 1, 0);
    if (n > 0) phase(n, 0, 1);
    return result;
}

GalleryArrangement GalleryArrangement::nudging(const Block& id, qint64 dx, qint64 dy) const {
    const auto k = indexOf(id);
    if (dy == 0 || !k) return editing(id, Edit::move, dx, dy, false);
    const Tile& t = tiles[*k];
    const int direction = sign(dy);
    if (t.id.isWindows()) {
        // One row may not be enough: with the strip on row 0 above a tile of height 2, a step of 1
        // is refused but 2 works. Four steps span the whole grid.
        for (qint64 d = 1; d <= 4; ++d) {
            GalleryArrangement result = movingWindows(d * direction);
            if (result != *this) return result;
        }
        return *this;
    }
    // Next to the window strip the tile jumps over it to its other side.
    const Int beyond = direction < 0 ? Int(t.y) - 1 : Int(t.y) + t.height;
    // moving() refuses to land on the strip, so the step is lengthened: a tile of height 1 on row
    // 1, with the strip on row 2, moves 2 rows down to row 3.
    const Int distance = beyond == windowRow() ? Int(t.height) + 1 : 1;
    const auto step = narrow(distance * direction);
    if (!step) return *this;
    return moving(t, dx, *step);
}

}  // namespace ovinta
