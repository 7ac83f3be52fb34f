/*
 * Sizes the items of the shortcuts row and decides whether the row fits or scrolls. place() adds
 * up the natural width from the ideal widths, the dividers and the gaps, and compares it with the
 * room available. A row that fits and has no gap override is then stretched to fill that room; in
 * the other cases the ideal widths stand.
 */
#include "boards/quick_launch_layout.h"

#include "panel/widget_glyph_geometry.h"

#include <algorithm>
#include <numeric>

namespace ovinta {

double QuickLaunchLayout::iconSide(const WidgetSizing& sizing, double iconSize) {
    const double wanted = sizing.icon().value_or(std::clamp(iconSize, WidgetSizing::smallestIcon, WidgetSizing::largestIcon));
    // The row's limit is applied last and so overrides the wanted side. With 48 granted and a
    // surround of 12, the icon is at most 54.
    return std::min(iconSize + 18 - WidgetGlyphGeometry::surround(sizing), wanted);
}

std::vector<bool> QuickLaunchLayout::dividers(const QList<QUrl>& apps) {
    std::vector<bool> out;
    // Addresses are compared by value, so a later repeat of the first one gets no divider either:
    // a, b, a gives false, true, false.
    for (const QUrl& url : apps) out.push_back(url != apps.front());
    return out;
}

QuickLaunchLayout::Placement QuickLaunchLayout::place(const std::vector<double>& ideal, const std::vector<bool>& dividers,
                                                      const WidgetSizing& sizing, double available) {
    Placement p;
    const double g = spacing(sizing);
    const auto lines = std::count(dividers.begin(), dividers.end(), true);
    // Dividers are children of the row like the items, with a gap on each side. Three items with
    // two dividers and a gap of 12 need 2 * 1 + 4 * 12 = 50 besides the items.
    const std::size_t children = ideal.size() + std::size_t(lines);
    const double fixed = double(lines) * dividerWidth + (children > 1 ? double(children - 1) * g : 0);
    const double natural = std::accumulate(ideal.begin(), ideal.end(), 0.0) + fixed;
    p.widths = ideal;
    p.total = natural;
    p.scrolls = natural > available;
    // The row fits at this point, so there is room for every ideal width and stretching does not
    // squeeze an item below its own.
    if (!p.scrolls && stretches(sizing) && !ideal.empty()) {
        // Even shares; an item whose own width is more than its share keeps its own and the
        // others share what is left.
        std::vector<bool> own(ideal.size(), false);
        double room = available - fixed;
        // Each item that keeps its width changes the share of the rest, so the test is repeated
        // until no item is added. Ideals 100, 40, 30 in a room of 180: the share is 60, the first
        // keeps 100, and the other two share 80 and get 40 each.
        for (bool changed = true; changed;) {
            changed = false;
            const auto sharing = std::count(own.begin(), own.end(), false);
            if (sharing == 0) break;
            const double share = room / double(sharing);
            for (std::size_t i = 0; i < ideal.size(); ++i)
                if (!own[i] && ideal[i] > share) {
                    own[i] = true;
                    room -= ideal[i];
                    changed = true;
                }
        }
        const auto sharing = std::count(own.begin(), own.end(), false);
        for (std::size_t i = 0; i < ideal.size(); ++i)
            p.widths[i] = own[i] ? ideal[i] : room / double(std::max<std::ptrdiff_t>(sharing, 1));
        p.total = available;
    }
    return p;
}

}  // namespace ovinta
