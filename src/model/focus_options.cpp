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

void writeJson(JsonWriter& w, const FocusContentSize& v) {
    w.write("shared", v.shared_);
    w.write("overrides", v.overrides_);
}

void readJson(JsonReader& r, FocusContentSize& v) {
    r.read("shared", v.shared_);
    r.read("overrides", v.overrides_);
}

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

void writeJson(JsonWriter& w, const FocusOptions& v) {
    w.write("perWindow", v.perWindow);
    w.write("unified", v.unified);
    w.write("clearance", v.clearance_);
    w.write("widgetScale", v.widgetScale_);
    w.write("rowScale", v.rowScale_);
    w.write("widgetGap", v.widgetGap_);
    w.write("savedContentSize", v.savedContentSize_);
}

void readJson(JsonReader& r, FocusOptions& v) {
    r.read("perWindow", v.perWindow);
    r.read("unified", v.unified);
    r.read("clearance", v.clearance_);
    r.read("widgetScale", v.widgetScale_);
    r.read("rowScale", v.rowScale_);
    r.read("widgetGap", v.widgetGap_);
    r.read("savedContentSize", v.savedContentSize_);
}

}  // namespace ovinta
