#pragma once
// The app shortcuts row of the Galleri board (QuickLaunch): each application's icon side, the
// spacing, which items carry a leading divider, and the row's placement from the items' measured
// ideal widths: the first of two alternatives that fits, the row itself (its items sharing the
// width evenly when no gap is set) or the same row scrolling sideways at its ideal size.
#include "model/widget_sizing.h"

#include <QList>
#include <QUrl>

#include <vector>

namespace ovinta {

struct QuickLaunchLayout {
    static constexpr double bodySpacing = 12;   // row, divider and add button
    static constexpr double dividerHeight = 24;
    static constexpr double dividerWidth = 1;
    static constexpr double addWidth = 32;
    static constexpr double labelSpacing = 7;   // glyph and name

    // The item's icon side in a row that grants `iconSize`: the override (or `iconSize`) held to
    // 1...240, but no larger than the row allows after the padding.
    static double iconSide(const WidgetSizing& sizing, double iconSize);
    // Between items and dividers: the gap override, else 12.
    static double spacing(const WidgetSizing& sizing) { return sizing.gap().value_or(12); }
    // Items share the row's width only without a gap override.
    static bool stretches(const WidgetSizing& sizing) { return !sizing.gap(); }
    // Every item but those of the list's first address has a divider before it.
    static std::vector<bool> dividers(const QList<QUrl>& apps);
    // The width the row may take in a tile that wide (after the divider and the add button).
    static double rowWidth(double tileWidth) { return tileWidth - 2 * bodySpacing - dividerWidth - addWidth; }

    struct Placement {
        bool scrolls = false;
        std::vector<double> widths;  // of the items
        double total = 0;            // of the row's content
    };
    // `ideal`: the items' ideal widths, `dividers` which of them carry one.
    static Placement place(const std::vector<double>& ideal, const std::vector<bool>& dividers,
                           const WidgetSizing& sizing, double available);
};

}  // namespace ovinta
