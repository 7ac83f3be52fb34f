/*
 * Turns a Fokus board's metrics and style into what its tiles need: zoom, surfaces, content areas
 * and click areas. Content is laid out unzoomed inside an inset that grows with the corner radius.
 * The click areas take the centre row's frame from the same function that places it, so the two
 * agree.
 */
#include "boards/focus_board_rules.h"

#include "panel/gallery_metrics.h"

#include <algorithm>

namespace ovinta {

double FocusBoardRules::zoom(const GalleryArrangement::Tile& tile, const FocusContentSize& base) {
    double z = base.shared();
    // An instance tile without its own scale falls back to the shared zoom, not to its module's
    // override.
    if (tile.id.kind() == GalleryArrangement::Block::Kind::instance) {
        if (auto own = tile.contentScale()) z = *own;
    } else if (auto module = tile.module()) {
        if (auto o = base.override(*module)) z = *o;
    }
    return FocusContentSize::heldZoom(z);
}

namespace {
GalleryStyle withRadius(const GalleryStyle& style, double radius) {
    GalleryStyle s = style;
    s.setRadius(radius);
    s.setAutomaticCorners(false);
    return s;
}
}  // namespace

GalleryStyle FocusBoardRules::moduleStyle(const GalleryStyle& style) { return withRadius(style, style.sectionRadius()); }

GalleryStyle FocusBoardRules::backing(const GalleryStyle& style) {
    return withRadius(style, style.sectionRadius() + unifiedMargin);
}

// The 16-point floor holds up to a radius of about 21; a radius of 40 gives 30.
double FocusBoardRules::inset(double radius) { return std::max(0.75 * radius, 16.0); }

QSizeF FocusBoardRules::contentArea(QSizeF size, double radius, double zoom) {
    const double i = inset(radius);
    // Divided by the zoom because the content is enlarged afterwards: 232 points wide at radius 20
    // and zoom 1.25 gives (232 - 32) / 1.25 = 160. The floor of 1 keeps a tile smaller than its
    // insets from a negative area.
    return {std::max(size.width() - 2 * i, 1.0) / zoom, std::max(size.height() - 2 * i, 1.0) / zoom};
}

QRectF FocusBoardRules::rowFrame(const FocusMetrics& metrics, const GalleryStyle& style, int count, StripMode compact) {
    // The row is measured in its unscaled area, so its size must be multiplied by the row scale to
    // get content points.
    const QSizeF row = GalleryMetrics(style, count, metrics.rowArea, compact).size * metrics.rowScale;
    return {(metrics.size.width() - row.width()) / 2, (metrics.size.height() - row.height()) / 2, row.width(),
            row.height()};
}

std::vector<QRectF> FocusBoardRules::clickAreas(const FocusMetrics& metrics, const GalleryStyle& style, int count,
                                                StripMode compact, const QRectF& frame) {
    if (style.focus().unified) return {frame};
    const double W = metrics.size.width();
    const double H = metrics.size.height();
    std::vector<QRectF> out;
    out.reserve(metrics.layout.tiles.size());
    for (const auto& tile : metrics.layout.tiles) {
        const QRectF r = tile.id.isWindows() ? rowFrame(metrics, style, count, compact) : metrics.frame(tile);
        // Content space is y down from the top left; event space y up.
        out.emplace_back(frame.center().x() - W / 2 + r.x(), frame.center().y() + H / 2 - (r.y() + r.height()),
                         r.width(), r.height());
    }
    return out;
}

}  // namespace ovinta
