/*
 * Chooses the second draw of a frame from the effect and its uniform record, counts its vertices,
 * and copies that record with the grid size added. The default pass, of kind none, has zero
 * vertices and stands for every case without a second draw.
 */
#include "lid/lid_pass.h"

#include <algorithm>

namespace ovinta {

namespace {

// Held in floating point before the conversion: a stored 1e300 has no integer.
int heldCount(double value, double low, double high) {
    if (!(value >= low)) return int(low);  // NaN too
    return int(std::min(value, high));
}

}  // namespace

LidPass LidPass::of(const LidEffect& effect, const LidUniforms& record, QSize target, bool hasImage) {
    if (!hasImage || !(record.frame[0] > 0) || target.isEmpty()) return {};
    const qint64 w = target.width();
    const qint64 h = target.height();
    const double detail = effect.controls.detail;
    LidPass pass;
    if (effect.style == LidStyle::grain) {
        pass.kind = Kind::dust;
        // Detail 6 gives 780 / 6 = 130 rows; a 1920 x 1200 target then gets 130 * 1920 / 1200 =
        // 208 columns.
        pass.rows = heldCount(780 / std::max(detail, 1.0), 24, 300);
        pass.columns = int(std::max<qint64>(1, pass.rows * w / h));
    } else if (effect.style == LidStyle::terrain) {
        pass.kind = Kind::terrain;
        pass.rows = heldCount(detail, 8, 128);
        // Rows are counted away from the controlling edge, so for the other edges they run along
        // the width and the ratio turns over.
        const bool across = effect.controls.edge == LidEdge::top || effect.controls.edge == LidEdge::bottom;
        pass.columns = int(std::max<qint64>(1, across ? pass.rows * w / h : pass.rows * h / w));
    }
    return pass;
}

qint64 LidPass::vertices() const {
    const qint64 cells = qint64(columns) * rows;
    switch (kind) {
    case Kind::none: return 0;
    case Kind::dust: return cells;
    case Kind::terrain: return cells * 6;
    }
    return 0;
}

LidUniforms LidPass::record(const LidUniforms& frame) const {
    LidUniforms copy = frame;
    copy.pattern[2] = float(columns);
    copy.pattern[3] = float(rows);
    return copy;
}

}  // namespace ovinta
