#pragma once
// The music card's layout for the space a tile gives it: compact, tiny and mini forms, the
// cover, which rows and buttons show, spacings, text and symbol sizes, and the frames the card's
// items take. A plain value of the size, the Fokus content zoom, the tile's sizing overrides and
// the card options.
#include "model/widget_sizing.h"

#include <QRectF>
#include <QSizeF>

namespace ovinta {

struct MusicCardLayout {
    struct Input {
        QSizeF size;
        double zoom = 1;
        WidgetSizing sizing;
        bool showArtwork = true;
        bool showProgress = true;
        // The card has a settings action.
        bool configurable = false;
    };

    static constexpr double maxColumnWidth = 370;
    static constexpr double smallCoverSide = 27;
    static constexpr double smallCoverRadius = 2.7;
    static constexpr double titleRowSpacing = 5;
    static constexpr double titleLinesSpacing = 1;
    static constexpr double buttonMinimum = 28;
    static constexpr double skipSymbol = 15;
    static constexpr double settingsSymbol = 15;
    static constexpr double shadowOpacity = 0.22, shadowRadius = 6, shadowOffset = 3;
    static constexpr double subtitleSize = 12;  // callout
    static constexpr double sourceSize = 10;    // caption

    bool compact = false;
    bool tiny = false;
    bool mini = false;
    double side = 0;
    bool largeCover = false;
    bool smallCover = false;
    bool header = false;
    bool settingsInHeader = false;
    bool settingsInTitleRow = false;
    bool progress = false;
    bool condensed = false;
    double stackSpacing = 0;
    double columnSpacing = 0;
    double titleSize = 0;
    double playSize = 0;  // nominal
    double transportSpacing = 0;
    // The tile's icon override for the symbols (56 without one).
    double iconScale = 56;

    // The drawn size of a symbol of nominal `size`: scaled by the tile's icon override, at most
    // 4 points larger, never below 10.
    double symbolSize(double size) const;
    double coverRadius() const { return side * 0.1; }

    // Row heights of the text column (the progress element's own: its scale and times).
    double headerHeight = 0;
    double titleHeight = 0;
    double subtitleHeight = 0;
    double titleRowHeight = 0;
    double progressHeight = 0;
    double transportHeight = 0;
    double columnHeight = 0;
    // In the card: the large cover (empty when none) and the text column.
    QRectF cover;
    QRectF column;

    static MusicCardLayout of(const Input& input);
};

}  // namespace ovinta
