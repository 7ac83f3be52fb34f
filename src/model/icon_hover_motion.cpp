/*
 * Reads the hover settings from the user defaults and works out the animation and the scale from
 * the fields on each call, so a changed field shows in the next result.
 */
#include "model/icon_hover_motion.h"

#include "platform/user_defaults.h"

#include <cmath>

namespace ovinta {

IconHoverMotion IconHoverMotion::stored(const UserDefaults& defaults, bool reduceMotion) {
    IconHoverMotion m;
    m.enabled = defaults.boolean(QString::fromLatin1(enabledKey), defaultEnabled);
    const double d = defaults.number(QString::fromLatin1(durationKey), defaultDuration);
    const double g = defaults.number(QString::fromLatin1(magnificationKey), defaultMagnification);
    m.duration = std::isfinite(d) ? d : defaultDuration;
    m.magnification = std::isfinite(g) ? g : defaultMagnification;
    m.reduceMotion = reduceMotion;
    return m;
}

std::optional<IconHoverMotion::Animation> IconHoverMotion::animation() const {
    // Written as a negated comparison so that a NaN duration also gives no animation.
    if (!enabled || reduceMotion || !(duration > 0)) return std::nullopt;
    return Animation{duration / 1000.0, QEasingCurve::OutCubic};
}

double IconHoverMotion::scale(bool hovered) const {
    // The duration plays no part here: at 0 an enabled icon still grows, to 1.06 by default, while
    // animation() gives none.
    return hovered && enabled && !reduceMotion ? 1 + magnification : 1;
}

}  // namespace ovinta
