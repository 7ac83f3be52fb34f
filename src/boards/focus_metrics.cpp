/*
 * Fits the centre row and up to two module rows on either side of it into the granted area. The
 * row's scale is settled first, from the height; the height left over is then split between
 * clearance and modules. The middle grid track is derived from both so that the row fits in it,
 * and the content size follows from the widest part. Tiles reach content points through frame().
 */
#include "boards/focus_metrics.h"

#include "panel/gallery_metrics.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

constexpr double editorWidth = 1090;
constexpr double editorBar = 58;
constexpr double unifiedMargin = 18;

}  // namespace

qint64 FocusMetrics::depth(const GalleryArrangement& layout) {
    qint64 d = 0;
    // The middle row is y 2. A tile at y 1 gives 2 - 1 = 1, and one at y 3 with height 2 gives 3 +
    // 2 - 3 = 2.
    for (const auto& t : layout.tiles) d = std::max({d, 2 - t.y, t.y + t.height - 3});
    return d;
}

FocusMetrics::FocusMetrics(QSizeF area, const GalleryStyle& style, const GalleryArrangement& arrangement, int count,
                           bool inEditor, StripMode compact)
    : layout(arrangement), editing(inEditor) {
    const FocusOptions o = style.focus();
    const double W = area.width();
    const double H = area.height();
    const double base = editing || o.unified ? unifiedMargin : 0;
    const double inner = W - 2 * base;
    chromeScale = std::min(inner / editorWidth, 1.0);
    const double margin = base + (editing ? editorBar * chromeScale : 0);
    const double available = H - 2 * margin;
    const double rowHeight = GalleryMetrics(style, count, area, StripMode::circular).size.height();
    // The row gets at most 44 percent of the available height, and less when the stored scale is
    // smaller.
    const double limited = available * 0.44 / rowHeight;
    // A quotient that is not a number keeps the stored bound.
    rowScale = limited < o.rowScale() ? limited : o.rowScale();
    const double scaledRow = rowHeight * rowScale;
    rowArea = QSizeF(inner / rowScale, H / rowScale);
    const double boardWidth = std::min(std::max(0.82 * W, 1170.0), 1410.0);
    const double gap = o.widgetGap();
    const double d = editing ? 2 : double(depth(layout));
    const double span = (gap + trackHeight) * d - gap;
    const bool band = editing || d >= 1;
    double scale = 0;
    double bandHeight = 0;
    if (band) {
        const double free = (available - scaledRow) / 2;
        // Clearance gives way before the modules do. With a span of 340 and 210 points free, a
        // wanted clearance of 40 drops to 210 - 193.8 = 16.2, which holds the scale at 0.57; only
        // at the floor of 12 does less space shrink the modules further.
        clearance = std::min(std::max(free - 0.57 * span, 12.0), o.clearance());
        scale = std::min({(free - clearance) / span, inner / boardWidth, o.widgetScale()});
        bandHeight = clearance + span * scale;
    } else {
        clearance = 0;
        scale = std::min({inner / boardWidth, o.widgetScale(), 1.0});
    }
    // In grid points, the track and the gaps beside it must cover the row and both clearances: a
    // row of 200, clearance 40, scale 0.5 and gap 20 give 280 / 0.5 - 40 = 520.
    double track = (scaledRow + 2 * clearance) / scale - 2 * gap;
    // Written as a negation so that a NaN becomes 0 as well as a negative track.
    if (!(track >= 0)) track = 0;
    grid.width = boardWidth;
    grid.gap = gap;
    grid.tracks = {trackHeight, trackHeight, track, trackHeight, trackHeight};
    grid.windowRow = windowRow;
    grid.rowHeight = trackHeight;
    grid.scale = scale;
    const double rowWidth =
        o.perWindow ? inner : rowScale * GalleryMetrics(style, count, rowArea, compact).size.width();
    const double bandWidth = band ? boardWidth * scale : 0;
    const double chromeWidth = editing ? editorWidth * chromeScale : 0;
    // Only the width is held to the granted area; the height is the sum of its parts.
    size = QSizeF(std::min(std::max({rowWidth, bandWidth, chromeWidth, 0.0}) + 2 * base, W),
                  scaledRow + 2 * (margin + bandHeight));
}

QRectF FocusMetrics::frame(const GalleryArrangement::Tile& tile) const {
    const QRectF r = grid.rect(tile);
    const double s = grid.scale;
    return {size.width() / 2 + s * (r.left() - grid.width / 2), size.height() / 2 + s * (r.top() - grid.height() / 2),
            s * r.width(), s * r.height()};
}

bool FocusMetrics::usable() const {
    const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    // The size is tested first: a default value has a negative size and stops here, before its
    // tracks are indexed. Clearance may be 0 without a band, so it only has to be finite.
    return positive(size.width()) && positive(size.height()) && positive(rowScale) && positive(grid.scale) &&
           positive(rowArea.width()) && positive(rowArea.height()) && std::isfinite(clearance) &&
           std::isfinite(grid.tracks[windowRow]);
}

}  // namespace ovinta
