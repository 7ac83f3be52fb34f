/*
 * Derives the grid's measures in one pass, each from those before it: usable height, icon, cell
 * width, then the column count. The order of the assignments therefore matters, and lower limits
 * keep the icon and the height usable in a very small area.
 */
#include "boards/focus_shortcuts_grid.h"

#include "runtime/checked_cast.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

// At zoom 0.5 the 12.5 is cut to 8; from about 1.46 upward the floor of 2 holds.
double FocusShortcutsGrid::spacing(double zoom) { return std::min(std::max(18 - 11 * zoom, 2.0), 8.0); }

FocusShortcutsGrid::FocusShortcutsGrid(QSizeF area, const WidgetSizing& sizing, double zoom, int apps) {
    const double w = area.width();
    const double h = area.height();
    gap = sizing.gap().value_or(6);
    const double room = std::max(h - 6, 30.0);
    usableHeight = std::max(room - 18, 16.0);
    padding = sizing.padding().value_or(5);
    // With a height of 50 and no overrides, usableHeight is 26 and (26 - 10) / 0.81 holds the icon
    // to about 19.8 instead of 39.
    icon = std::max(std::min({sizing.icon().value_or(39), usableHeight, (usableHeight - 2 * padding) / 0.81}), 14.0);
    const double smallest = zoom > 1.3 ? 72 : 80;
    const double paddingPair = sizing.padding() ? 2 * *sizing.padding() : 10;
    cellWidth = std::max(smallest, icon + paddingPair + 6);
    labelWidth = std::max(cellWidth, 112.0);
    minimumCellHeight = std::min(room, 78.0);
    // A non-finite or huge width still gives whole columns within 1 ... apps.
    const double fit = std::floor((w + gap) / (gap + cellWidth));
    const double most = std::max(apps, 1);
    // The last column has no gap after it, hence w + gap above: 400 wide with cells of 80 and a
    // gap of 6 gives floor(406 / 86) = 4. NaN fails both tests and ends as 1.
    columns = checkedCast<int>(std::isfinite(fit) ? std::clamp(fit, 1.0, most) : (fit > 0 ? most : 1.0));
    width = sizing.gap() ? std::min(w, columns * std::max(cellWidth, 96.0) + gap * (columns - 1)) : w;
}

}  // namespace ovinta
