#pragma once
// Qt's own rounding of points, sizes and rectangles (toPoint, toSize, toRect, QPoint * qreal)
// converts without a range check; these round the same way (halves away from zero) through
// checkedCast, so a huge or non-finite coordinate gives a stated result instead of undefined
// behaviour.
#include "runtime/checked_cast.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <limits>

namespace ovinta {

constexpr int checkedRound(double value) { return checkedCast<int>(value >= 0 ? value + 0.5 : value - 0.5); }

inline QPoint checkedPoint(QPointF p) { return QPoint(checkedRound(p.x()), checkedRound(p.y())); }

inline QSize checkedSize(QSizeF s) { return QSize(checkedRound(s.width()), checkedRound(s.height())); }

// As QRectF::toRect: the corner rounded, the size rounded with half the corner's rounding error,
// so no edge moves by more than 0.75.
inline QRect checkedRect(const QRectF& r) {
    const int x = checkedRound(r.x());
    const int y = checkedRound(r.y());
    // The far edges summed in 64 bits: QRect's own x + width - 1 could overflow.
    const auto edge = [](int from, int length) {
        return int(std::clamp<qint64>(qint64(from) + length - 1, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    };
    return QRect(QPoint(x, y), QPoint(edge(x, checkedRound(r.width() + (r.x() - x) / 2)),
                                      edge(y, checkedRound(r.height() + (r.y() - y) / 2))));
}

}  // namespace ovinta
