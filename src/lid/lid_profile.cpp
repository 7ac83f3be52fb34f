/*
 * Reads and writes the adjustments through the current style's stored name, so changing the style
 * changes which entry is touched; validation fails at the first key that maps to no style.
 */
#include "lid/lid_profile.h"

namespace ovinta {

LidControls LidProfile::controls() const {
    auto it = adjustments.find(rawValue(style));
    return it == adjustments.end() ? defaults(style) : it->second;
}

void LidProfile::setControls(const LidControls& value) {
    if (value == defaults(style))
        adjustments.erase(rawValue(style));
    else
        adjustments[rawValue(style)] = value;
}

void LidProfile::validate(JsonReader& r) const {
    for (const auto& [name, controls] : adjustments)
        if (!fromRaw<LidStyle>(name)) return r.fail(QStringLiteral("adjustments of an unknown style: ") + name);
}

}  // namespace ovinta
