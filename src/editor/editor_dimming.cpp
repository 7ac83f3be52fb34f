/*
 * Keeps the dimming switch and its strength, writes changes to the user defaults and reports them
 * through signals and the change callback. Slider input enters through adjust(), which hands
 * switching on or off to setEnabled().
 */
#include "editor/editor_dimming.h"

#include "platform/user_defaults.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

EditorDimming::EditorDimming(UserDefaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults) {
    const qint64 stored = defaults_.integer(percentKey(), 0);
    // The range is checked before narrowing to int; the fallback 0 lies outside it and so selects
    // the default.
    strength_ = stored >= 1 && stored <= 100 ? int(stored) : defaultStrength;
    enabled_ = defaults_.boolean(enabledKey(), true);
}

void EditorDimming::changed() {
    if (onChange) onChange(alpha());
}

void EditorDimming::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    defaults_.set(enabledKey(), DefaultsValue(enabled));
    emit enabledChanged();
    changed();
}

void EditorDimming::adjust(double value) {
    // NaN counts as the slider's left end.
    const double held = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0);
    const int a = int(std::round(held));
    if (enabled_) {
        if (a == strength_) return;
        if (a == 0) {
            setEnabled(false);
            return;
        }
    } else if (a == 0) {
        return;
    }
    if (a != strength_) {
        strength_ = a;
        emit strengthChanged();
    }
    defaults_.set(percentKey(), DefaultsValue(qint64(a)));
    // setEnabled() calls changed() itself, so each branch reports once. While off at 45,
    // adjust(60.4) stores 60, switches on and calls back with 0.6.
    if (enabled_) changed();
    else setEnabled(true);
}

}  // namespace ovinta
