#pragma once
// The style grid of the lid page as plain values: one tile per style in declaration order, each
// previewing its style at the defaults, its ring, title and tooltip, and what a tap writes.
#include "lid/lid_effect.h"
#include "lid/lid_profile.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace ovinta {

class LidStyles {
public:
    static constexpr double columnSpacing = 7;
    static constexpr double rowSpacing = 8;
    static constexpr double minimumColumn = 10;
    static constexpr double previewRatio = 1.6;
    static constexpr double previewMaximumHeight = 52;
    static constexpr double previewRadius = 8;
    static constexpr double ringInset = 3;
    static constexpr double ringRadius = 11;
    static constexpr double ringWidth = 2.5;
    static constexpr double titleGap = 2;
    static constexpr double titleMinimumScale = 0.82;
    // Every tile shows its style at this amount.
    static constexpr double previewAmount = 0.47;

    // A tile laid out in a column of some width, in the tile's own coordinates.
    struct Tile {
        QRectF preview;
        QRectF ring;
        // The title's line starts here.
        double titleTop = 0;
        friend bool operator==(const Tile&, const Tile&) = default;
    };

    static std::vector<LidStyle> styles();
    // The columns' width in a grid that wide.
    static double columnWidth(double gridWidth, int columns);
    static Tile tile(double columnWidth);
    // The tile's preview: the style at its defaults, whatever the profile stores.
    static LidEffect previewEffect(LidStyle style) { return LidEffect{style, defaults(style)}; }
    // The hint; the veils that need no screen recording add " · Uten skjermopptak".
    static QString tooltip(LidStyle style);
    static bool selected(const LidProfile& profile, LidStyle style) { return profile.style == style; }
    // A tap: the style changes, every style's adjustments stay.
    static LidProfile chosen(LidProfile profile, LidStyle style);
};

}  // namespace ovinta
