#pragma once
// The scrolling of a tile's rows and icon grids: cells of one size on a grid of `columns`, the
// content they make (a grid narrower than the viewport is centred in it), which cells lie near
// the viewport (only those are built and look their icons up), and where a scroll comes to rest:
// on a whole row or column, or on the end.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace ovinta {

struct TileScroll {
    QSizeF viewport;
    QSizeF cell;
    double columnGap = 0;
    double rowGap = 0;
    int columns = 1;
    int count = 0;
    // Comes to rest on whole rows and columns.
    bool snaps = false;

    int rows() const { return columns > 0 ? (count + columns - 1) / columns : 0; }
    double gridWidth() const;
    double gridHeight() const;
    // Where the first column starts: a grid narrower than the viewport sits in its middle.
    double originX() const;
    QSizeF content() const;
    QRectF frame(int index) const;

    QPointF maxOffset() const;
    QPointF clamped(QPointF offset) const;
    // The offset a scroll to `offset` comes to rest at.
    QPointF resting(QPointF offset) const;
    // The cells that meet the viewport at `offset` grown by `margin` viewports on every side,
    // in index order.
    std::vector<int> near(QPointF offset, double margin) const;

    friend bool operator==(const TileScroll&, const TileScroll&) = default;
};

}  // namespace ovinta
