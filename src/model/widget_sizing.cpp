/*
 * Stores the overrides through a finite check and works out a row height that divides the
 * available space into whole rows.
 */
#include "model/widget_sizing.h"

#include "runtime/finite.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

WidgetSizing::WidgetSizing(std::optional<double> icon, std::optional<double> padding,
                           std::optional<double> gap) {
    setIcon(icon);
    setPadding(padding);
    setGap(gap);
}

void WidgetSizing::setIcon(std::optional<double> value) { assignFinite(icon_, value); }
void WidgetSizing::setPadding(std::optional<double> value) { assignFinite(padding_, value); }
void WidgetSizing::setGap(std::optional<double> value) { assignFinite(gap_, value); }

double WidgetSizing::rowHeight(double defaultHeight, double side, double available) const {
    if (isDefault()) {
        // Rows may come out up to 4 points under the default to fit one more: 300 available with a
        // default of 44 gives floor(300 / 40) = 7 rows of about 42.9.
        const double count = std::floor(available / std::max(defaultHeight - 4, 24.0));
        const double height = count >= 1 ? available / count : available;
        return std::max(height, 1.0);
    }
    // The module's own side is held like an override; one that is not a number gives 1.
    double s = icon().value_or(side);
    s = s >= smallestIcon ? std::min(s, largestIcon) : smallestIcon;
    // An override of 0 counts as set and gives no padding; only an unset one gives 10.
    const double p = padding() ? 2 * *padding() : 10;
    const double r = std::min(std::max(s + p, 24.0), available);
    const double g = gap().value_or(0);
    // One gap is added because n rows have n - 1 gaps. With r 50, g 6 and 300 available, 306 / 56
    // gives 5 rows of 306 / 5 - 6 = 55.2, and 5 * 55.2 + 4 * 6 = 300.
    const double count = std::max(std::floor((available + g) / std::max(r + g, 1.0)), 1.0);
    return std::max((available + g) / count - g, 1.0);
}

}  // namespace ovinta
