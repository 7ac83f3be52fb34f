/*
 * Gives the reach and rectangle of an element's plate; without the icon flag the plate equals the
 * frame.
 */
#include "panel/widget_feedback.h"

#include <algorithm>

namespace ovinta {

double WidgetFeedback::plateOutset() const {
    if (!icon) return 0;
    // Padding 4 gives 4; padding 16 gives 6.
    if (auto padding = sizing.padding()) return std::min(*padding, 6.0);
    return 2;
}

QRectF WidgetFeedback::plate(const QRectF& frame) const {
    const double o = plateOutset();
    return frame.adjusted(-o, -o, o, o);
}

}  // namespace ovinta
