#pragma once
// Per-tile overrides of a module's icon side, the space around an icon and the gap between rows.
// An unset field means the module's own default. Non-finite numbers are refused where they enter.
#include "runtime/json_coding.h"

#include <algorithm>
#include <optional>

namespace ovinta {

class WidgetSizing {
public:
    WidgetSizing() = default;
    // Non-finite numbers are left unset.
    WidgetSizing(std::optional<double> icon, std::optional<double> padding, std::optional<double> gap);

    // The ranges the module views use the overrides in.
    static constexpr double smallestIcon = 1;
    static constexpr double largestIcon = 240;
    static constexpr double largestPadding = 16;
    static constexpr double largestGap = 60;

    // Read held to icon 1...240, padding 0...16 and gap 0...60; stored as written.
    std::optional<double> icon() const { return held(icon_, smallestIcon, largestIcon); }
    std::optional<double> padding() const { return held(padding_, 0, largestPadding); }
    std::optional<double> gap() const { return held(gap_, 0, largestGap); }
    // None clears; a number that is not finite keeps the old value.
    void setIcon(std::optional<double> value);
    void setPadding(std::optional<double> value);
    void setGap(std::optional<double> value);

    bool isDefault() const { return !icon_ && !padding_ && !gap_; }

    // The height of one row of a module list: `defaultHeight` and `side` are the module's own row
    // height and icon side, `available` the height the list can use. The rows fill it exactly.
    double rowHeight(double defaultHeight, double side, double available) const;

    friend bool operator==(const WidgetSizing&, const WidgetSizing&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("icon", self.icon_);
        visit("padding", self.padding_);
        visit("gap", self.gap_);
    }

private:
    static std::optional<double> held(const std::optional<double>& v, double low, double high) {
        return v ? std::optional<double>(std::clamp(*v, low, high)) : std::nullopt;
    }

    std::optional<double> icon_;
    std::optional<double> padding_;
    std::optional<double> gap_;
};

}  // namespace ovinta
