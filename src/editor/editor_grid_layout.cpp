/*
 * Computes the picture of the editing grid from the committed board, the selection and an optional
 * drag. convert() turns pointer travel into whole cells, applying() turns those into a preview
 * board, and the constructor derives guides and cards from that preview. Boxes therefore snap to
 * cells, while a moved card follows the raw travel. The result is not updated afterwards; a new
 * pointer position needs a new layout.
 */
#include "editor/editor_grid_layout.h"

#include "runtime/checked_cast.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

QString sizeText(const GalleryArrangement::Tile& tile) {
    return QString::number(tile.width) + QStringLiteral(" × ") + QString::number(tile.height);
}

}  // namespace

bool EditorGridLayout::startsDrag(QPointF travel) { return std::hypot(travel.x(), travel.y()) >= dragThreshold; }

double EditorGridLayout::controlScale(double hostScale) {
    // Zero, negative and NaN scales end here. Otherwise a host scale of 0.8 gives 1.25, while 0.5
    // would give 2 and is capped at 1.8.
    if (!(hostScale > 0)) return maxControlScale;
    return std::min(1 / hostScale, maxControlScale);
}

std::vector<QPointF> EditorGridLayout::dots(const QRectF& cell) {
    std::vector<QPointF> out;
    out.reserve(45);
    const QPointF c = cell.center();
    // Five rows of nine dots, spaced a tenth of the width and a sixth of the height around the
    // centre. In a cell 100 wide they stand at 10 to 90, clear of the edges.
    for (int k = -2; k <= 2; ++k)
        for (int j = -4; j <= 4; ++j) out.emplace_back(c.x() + cell.width() * j / 10, c.y() + cell.height() * k / 6);
    return out;
}

EditorGridLayout::Drag EditorGridLayout::convert(const GalleryGridMetrics& metrics, const GalleryArrangement& board,
                                                 const Block& id, Edit edit, QSizeF translation) {
    Drag d;
    d.id = id;
    d.edit = edit;
    d.translation = translation;
    // A row of n cells has n - 1 gaps; adding one more makes each column exactly a cell plus a
    // gap. With a pitch of 80, a travel of 130 rounds to 2 columns and 39 to none.
    const double pitch = (metrics.width + metrics.gap) / GalleryGridMetrics::columns;
    // std::round rounds halves away from zero.
    if (pitch > 0) d.dx = checkedCast<qint64>(std::round(translation.width() / pitch));
    // A block that is not on the board keeps dy at 0.
    if (const Tile* t = board.tile(id))
        d.dy = metrics.rowDelta(*t, edit, translation.height(), int(board.windowRow()));
    return d;
}

GalleryArrangement EditorGridLayout::applying(const GalleryArrangement& board, const Drag& drag, bool focus) {
    return board.editing(drag.id, drag.edit, drag.dx, drag.dy, focus);
}

// Members are initialised in the order of their declaration, so preview_ must stay declared before
// windowRow_, which is read from it.
EditorGridLayout::EditorGridLayout(const GalleryGridMetrics& metrics, const GalleryArrangement& board,
                                   const Block& selection, bool focus, const std::optional<Drag>& drag)
    : preview_(drag ? applying(board, *drag, focus) : board),
      windowRow_(int(preview_.windowRow())),
      height_(metrics.height()),
      pitch_((metrics.width + metrics.gap) / GalleryGridMetrics::columns),
      scale_(controlScale(metrics.scale)) {
    for (qint64 row = 0; row < GalleryArrangement::rowsOnGrid; ++row) {
        if (focus && row == windowRow_) continue;
        for (qint64 column = 0; column < GalleryArrangement::columns; ++column) {
            const Tile cell(Block::module(GalleryModule::music), column, row, 1, 1);
            guides_.push_back(metrics.rect(cell, windowRow_).adjusted(guideInset, guideInset, -guideInset, -guideInset));
        }
    }

    const double s = scale_;
    for (const Tile& tile : preview_.tiles) {
        if (focus && tile.id.isWindows()) continue;
        Card c;
        c.tile = tile;
        c.box = metrics.rect(tile, windowRow_);
        c.position = c.box.topLeft();
        c.active = drag && drag->id == tile.id;
        // While another tile is dragged, the selected one loses its emphasis and so its handles,
        // but keeps level 1.
        c.emphasized = c.active || (!drag && selection == tile.id);
        c.level = c.active ? 2 : (selection == tile.id ? 1 : 0);
        c.outline = c.active && drag->edit == Edit::move;
        if (c.outline) {
            // The start comes from the committed board with its own window row, because the
            // preview has already moved the tile and adding the travel to that would count it
            // twice.
            if (const Tile* start = board.tile(tile.id)) {
                const QRectF from = metrics.rect(*start, int(board.windowRow()));
                const double x = from.x() + drag->translation.width();
                const double y = from.y() + drag->translation.height();
                // The inner max keeps the upper bound from going below 0, as std::clamp requires,
                // when the card is larger than the grid.
                c.position = QPointF(std::clamp(x, 0.0, std::max(metrics.width - c.box.width(), 0.0)),
                                     std::clamp(y, 0.0, std::max(height_ - c.box.height(), 0.0)));
            }
        }
        c.grabBar = focus && (tile.width == 1 || tile.module() == GalleryModule::music);
        // The window strip was skipped above in Fokus, so its full-row chip appears only outside
        // it.
        if (!c.grabBar) c.chip = tile.id.isWindows() ? L("Hel rad") : sizeText(tile);
        if (!tile.id.isWindows() && c.emphasized) {
            const double w = c.box.width(), h = c.box.height();
            c.handles = {{Edit::width, QPointF(w - 6 * s, h / 2)},
                         {Edit::height, QPointF(w / 2, h - 6 * s)},
                         {Edit::corner, QPointF(w - 15 * s, h - 15 * s)}};
        }
        c.accessibleName = tile.id.title();
        c.accessibleValue = sizeText(tile);
        cards_.push_back(std::move(c));
    }
}

// The pointer refers into this layout's own cards, so the layout must outlive it; calling this on
// a temporary leaves it dangling.
const EditorGridLayout::Card* EditorGridLayout::card(const Block& id) const {
    for (const Card& c : cards_)
        if (c.tile.id == id) return &c;
    return nullptr;
}

}  // namespace ovinta
