#pragma once
// Per-tile overrides of a module's icon side, the space around an icon and the gap between rows.
// An unset field means the module's own default. Non-finite numbers are refused where they enter.
#include "runtime/json_coding.h"

#include <optional>

namespace ovinta {

class WidgetSizing {
public:
    WidgetSizing() = default;
    // Non-finite numbers are left unset.
    WidgetSizing(std::optional<double> icon, std::optional<double> padding, std::optional<double> gap);

    const std::optional<double>& icon() const { return icon_; }
    const std::optional<double>& padding() const { return padding_; }
    const std::optional<double>& gap() const { return gap_; }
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
    std::optional<double> icon_;
    std::optional<double> padding_;
    std::optional<double> gap_;
};

}  // namespace ovinta
