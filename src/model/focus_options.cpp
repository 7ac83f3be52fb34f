/*
 * Screens numbers entering the focus options: finite ones are stored unclamped, leaving range
 * limits to the reads.
 */
#include "model/focus_options.h"

#include "runtime/finite.h"

#include <cmath>

namespace ovinta {

FocusContentSize::FocusContentSize(double shared, Overrides overrides) {
    // `shared_` already holds 1.0 here, so a refused value leaves that default.
    setShared(shared);
    for (auto [module, value] : overrides) setOverride(module, value);
}

void FocusContentSize::setShared(double value) {
    assignFinite(shared_, value);
}

std::optional<double> FocusContentSize::override(GalleryModule module) const {
    auto it = overrides_.find(module);
    if (it == overrides_.end()) return std::nullopt;
    // A stored 3.0 reads as 1.75 here but stays 3.0 in `overrides()`.
    return heldZoom(it->second);
}

void FocusContentSize::setOverride(GalleryModule module, double value) {
    // Test first: `operator[]` alone would insert a 0 entry for a new module.
    if (std::isfinite(value)) overrides_[module] = value;
}

void FocusContentSize::removeOverride(GalleryModule module) { overrides_.erase(module); }

// -5 is finite, so it is stored, and `clearance()` reads it as 0.
void FocusOptions::setClearance(double value) {
    assignFinite(clearance_, value);
}
void FocusOptions::setWidgetScale(double value) {
    assignFinite(widgetScale_, value);
}
void FocusOptions::setRowScale(double value) {
    assignFinite(rowScale_, value);
}
void FocusOptions::setWidgetGap(double value) {
    assignFinite(widgetGap_, value);
}

}  // namespace ovinta
