#pragma once
// The demonstration under the strip settings: ten numbered windows stepped by two wrapping
// buttons, shown by one bounded and one endless strip side by side so the two modes can be told
// apart. Only the buttons move it. The geometry (five 36-point cells 6 points apart, 204 × 32)
// and the cells' look are decided here.
#include "model/strip_layout.h"

#include <QString>

namespace ovinta {

struct StripComparison {
    static constexpr auto previousTitle = "Forrige";
    static constexpr auto nextTitle = "Neste";
    static constexpr auto previousSymbol = "chevron.left";
    static constexpr auto nextSymbol = "chevron.right";

    static constexpr int capacity = 5;
    static constexpr double cellWidth = 36;
    static constexpr double cellHeight = 32;
    static constexpr double gap = 6;
    static constexpr double stripWidth = capacity * cellWidth + (capacity - 1) * gap;
    static constexpr double labelWidth = 115;
    static constexpr double cellRadius = 9;
    // The unselected cell's fill: the primary colour at this opacity.
    static constexpr double cellOpacity = 0.08;
    static constexpr double spacing = 12;
    static constexpr double margin = 6;

    // 0-based; the demonstration opens on window 3.
    int selection = 2;
    int total = 10;

    void next() { selection = (selection + 1) % total; }
    void previous() { selection = (selection + total - 1) % total; }
    // "Vindu 3 av 10", localised.
    QString counter() const;
    // The two strips, in order: bounded, then endless.
    static constexpr StripMode modes[] = {StripMode::bounded, StripMode::circular};
    StripLayout layout(StripMode mode) const { return StripLayout{total, capacity, mode, false}; }
    // A cell's text: the window's number.
    static QString cellText(int item) { return QString::number(item + 1); }
};

}  // namespace ovinta
