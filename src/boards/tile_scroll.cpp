/*
 * Lays out equal cells row by row and answers where scrolling may go, where it comes to rest and
 * which cells are near the visible part. The grid's size leads to content(), that to maxOffset(),
 * and clamped() and resting() keep within it. near() works backwards from frame(): it divides by
 * the same cell-plus-gap pitch and takes off the same origin, so a change to the placement has to
 * be made in both.
 */
#include "boards/tile_scroll.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
// The nearest of the steps k × pitch (k ≥ 0) and the end.
double rest(double at, double pitch, double end) {
    if (end <= 0) return 0;
    at = std::clamp(at, 0.0, end);
    if (pitch <= 0) return at;
    const double step = std::round(at / pitch) * pitch;
    // The end counts as a resting place because it need not be a whole step. With a pitch of 100
    // and an end of 250, 240 rests at 250 and 220 at 200.
    return std::abs(end - at) < std::abs(step - at) ? end : std::min(step, end);
}
}  // namespace

double TileScroll::gridWidth() const {
    // Fewer items than columns make a narrower grid: 2 items in 4 columns count as two cells and
    // one gap.
    const int c = std::min(columns, std::max(count, 0));
    return c > 0 ? c * cell.width() + (c - 1) * columnGap : 0;
}

double TileScroll::gridHeight() const {
    const int r = rows();
    return r > 0 ? r * cell.height() + (r - 1) * rowGap : 0;
}

// A grid narrower than the viewport is centred; a wider one starts at 0.
double TileScroll::originX() const { return std::max(0.0, (viewport.width() - gridWidth()) / 2); }

QSizeF TileScroll::content() const {
    // The width is at least the viewport's, so a centred grid lies inside the content and leaves
    // nothing to scroll sideways.
    return {std::max(gridWidth(), viewport.width()), std::max(gridHeight(), 0.0)};
}

QRectF TileScroll::frame(int index) const {
    // At least 1, so the division below is defined. With 4 columns, index 5 is column 1 of row 1.
    const int c = std::max(columns, 1);
    const int column = index % c;
    const int row = index / c;
    return {originX() + column * (cell.width() + columnGap), row * (cell.height() + rowGap), cell.width(),
            cell.height()};
}

QPointF TileScroll::maxOffset() const {
    const QSizeF c = content();
    // The lower limit of 0 also keeps the bounds in order for std::clamp, which requires the low
    // bound not to exceed the high one.
    return {std::max(0.0, c.width() - viewport.width()), std::max(0.0, c.height() - viewport.height())};
}

QPointF TileScroll::clamped(QPointF offset) const {
    const QPointF end = maxOffset();
    return {std::clamp(offset.x(), 0.0, end.x()), std::clamp(offset.y(), 0.0, end.y())};
}

QPointF TileScroll::resting(QPointF offset) const {
    if (!snaps) return clamped(offset);
    const QPointF end = maxOffset();
    return {rest(offset.x(), cell.width() + columnGap, end.x()), rest(offset.y(), cell.height() + rowGap, end.y())};
}

std::vector<int> TileScroll::near(QPointF offset, double margin) const {
    std::vector<int> out;
    if (count <= 0 || cell.width() <= 0 || cell.height() <= 0) return out;
    const double mx = viewport.width() * margin;
    const double my = viewport.height() * margin;
    // The margin is a share of the viewport: 0.5 on a height of 400 adds 200 above and 200 below.
    const QRectF area(offset.x() - mx, offset.y() - my, viewport.width() + 2 * mx, viewport.height() + 2 * my);
    const double pitchY = cell.height() + rowGap;
    const double pitchX = cell.width() + columnGap;
    const int c = std::max(columns, 1);
    // floor, unlike a plain cast, rounds negative values down, so an area wholly above the grid
    // gives a last row of -1 and an empty loop. With a pitch of 100, an area from 150 to 420
    // covers rows 1 to 4.
    const int firstRow = std::max(0, int(std::floor(area.top() / pitchY)));
    const int lastRow = std::min(rows() - 1, int(std::floor(area.bottom() / pitchY)));
    const int firstColumn = std::max(0, int(std::floor((area.left() - originX()) / pitchX)));
    const int lastColumn = std::min(c - 1, int(std::floor((area.right() - originX()) / pitchX)));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = row * c + column;
            // The row range can include cells of which just the gap reaches the area, and places
            // after the last item; these two tests drop them.
            if (index < count && frame(index).intersects(area)) out.push_back(index);
        }
    return out;
}

}  // namespace ovinta
