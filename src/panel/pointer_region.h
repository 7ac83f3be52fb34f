#pragma once
// A region that tells its owner whether the pointer is inside it and where the pointer is on the
// screen: on entering, on every move inside and once on leaving (inside false, with the pointer's
// current location). Only the region's visible part counts, and it stays silent while a mouse
// button is held. The compact row and grid put one behind each tile. Main thread only.
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

namespace ovinta {

class PointerRegion {
public:
    // inside, the pointer's location on the screen.
    std::function<void(bool inside, QPointF location)> onChange;

    // The pointer moved: `visible` is the region's visible rectangle and `point` the pointer in
    // the region's coordinates, `location` on the screen. Reports when the pointer is inside, or
    // was inside until now.
    void moved(const QRectF& visible, QPointF point, QPointF location, bool buttonHeld);
    // The pointer left the window.
    void left(QPointF location, bool buttonHeld);

    bool isInside() const { return inside_; }

private:
    void report(bool inside, QPointF location);
    bool inside_ = false;
};

}  // namespace ovinta
