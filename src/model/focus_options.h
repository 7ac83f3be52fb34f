#pragma once
// The options of the Fokus presentation, kept inside the panel style ("gallery.style"), and the
// content zoom of its module tiles.
//
// Numbers that are not finite are refused where they enter: a setter keeps its old value, since
// one NaN would make every later save of the style fail.
#include "model/gallery_module.h"
#include "model/stored_limits.h"
#include "runtime/json_coding.h"

#include <algorithm>
#include <map>
#include <optional>

namespace ovinta {

// The zoom of the Fokus module contents: one shared value and per-module values for the tiles
// that are not duplicated instances.
class FocusContentSize {
public:
    using Overrides = std::map<GalleryModule, double>;

    // The range the Fokus board shows any content zoom in.
    static constexpr double smallestZoom = 0.75;
    static constexpr double largestZoom = 1.75;
    static constexpr double heldZoom(double v) { return std::clamp(v, smallestZoom, largestZoom); }

    FocusContentSize() = default;
    // Non-finite numbers are left out: a non-finite shared zoom gives 1, a non-finite override none.
    explicit FocusContentSize(double shared, Overrides overrides = {});

    // Read held to 0.75...1.75; stored as written.
    double shared() const { return heldZoom(shared_); }
    void setShared(double value);

    // As stored.
    const Overrides& overrides() const { return overrides_; }
    // Held like `shared`.
    std::optional<double> override(GalleryModule module) const;
    void setOverride(GalleryModule module, double value);
    void removeOverride(GalleryModule module);

    friend bool operator==(const FocusContentSize&, const FocusContentSize&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("shared", self.shared_);
        visit("overrides", self.overrides_);
    }

private:
    double shared_ = 1.0;
    Overrides overrides_;
};

class FocusOptions {
public:
    FocusOptions() = default;

    bool perWindow = false;  // the switcher steps through windows instead of applications
    bool unified = false;    // one glass surface behind the whole board

    // Read held to lengths of 0...2000 points and scales of 0...10; stored as written.
    double clearance() const { return StoredLimits::heldLength(clearance_); }
    double widgetScale() const { return StoredLimits::heldScale(widgetScale_); }
    double rowScale() const { return StoredLimits::heldScale(rowScale_); }
    double widgetGap() const { return StoredLimits::heldLength(widgetGap_); }
    const std::optional<FocusContentSize>& savedContentSize() const { return savedContentSize_; }

    void setClearance(double value);
    void setWidgetScale(double value);
    void setRowScale(double value);
    void setWidgetGap(double value);
    void setSavedContentSize(std::optional<FocusContentSize> value) { savedContentSize_ = std::move(value); }

    // The saved content size, else shared 1 with no overrides.
    FocusContentSize contentSize() const { return savedContentSize_.value_or(FocusContentSize()); }

    friend bool operator==(const FocusOptions&, const FocusOptions&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("perWindow", self.perWindow);
        visit("unified", self.unified);
        visit("clearance", self.clearance_);
        visit("widgetScale", self.widgetScale_);
        visit("rowScale", self.rowScale_);
        visit("widgetGap", self.widgetGap_);
        visit("savedContentSize", self.savedContentSize_);
    }

private:
    double clearance_ = 64;
    double widgetScale_ = 0.8;
    double rowScale_ = 1.12;
    double widgetGap_ = 14;
    std::optional<FocusContentSize> savedContentSize_;
};

}  // namespace ovinta
