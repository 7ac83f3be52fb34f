#include "model/focus_options.h"

#include <cmath>

namespace ovinta {

FocusContentSize::FocusContentSize(double shared, Overrides overrides) {
    setShared(shared);
    for (auto [module, value] : overrides) setOverride(module, value);
}

void FocusContentSize::setShared(double value) {
    if (std::isfinite(value)) shared_ = value;
}

std::optional<double> FocusContentSize::override(GalleryModule module) const {
    auto it = overrides_.find(module);
    if (it == overrides_.end()) return std::nullopt;
    return it->second;
}

void FocusContentSize::setOverride(GalleryModule module, double value) {
    if (std::isfinite(value)) overrides_[module] = value;
}

void FocusContentSize::removeOverride(GalleryModule module) { overrides_.erase(module); }

void FocusOptions::setClearance(double value) {
    if (std::isfinite(value)) clearance_ = value;
}
void FocusOptions::setWidgetScale(double value) {
    if (std::isfinite(value)) widgetScale_ = value;
}
void FocusOptions::setRowScale(double value) {
    if (std::isfinite(value)) rowScale_ = value;
}
void FocusOptions::setWidgetGap(double value) {
    if (std::isfinite(value)) widgetGap_ = value;
}

}  // namespace ovinta
