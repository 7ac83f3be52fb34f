#include "panel/pointer_region.h"

namespace ovinta {

void PointerRegion::moved(const QRectF& visible, QPointF point, QPointF location, bool buttonHeld) {
    // Tracking pauses during a drag; the next move after it reports where the pointer is then.
    if (buttonHeld) return;
    const bool inside = visible.contains(point);
    if (!inside && !inside_) return;
    report(inside, location);
}

void PointerRegion::left(QPointF location, bool buttonHeld) {
    if (buttonHeld || !inside_) return;
    report(false, location);
}

void PointerRegion::report(bool inside, QPointF location) {
    inside_ = inside;
    if (onChange) onChange(inside, location);
}

}  // namespace ovinta
