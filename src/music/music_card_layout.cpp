/*
 * Computes the whole card geometry in one pass from the tile's size, zoom, sizing overrides and
 * options. The form flags come first, because the cover side, spacings, text sizes and row heights
 * all depend on them. The row heights then add up to the column height, from which the cover and
 * column frames are placed.
 */
#include "music/music_card_layout.h"

#include "panel/system_font.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

double MusicCardLayout::symbolSize(double size) const {
    // With a nominal size of 36, an icon scale of 56 gives 36, 112 gives 40 (72 before the cap)
    // and 14 gives 10 (9 before the floor).
    return std::max(std::min(size + 4, size * iconScale / 56), 10.0);
}

MusicCardLayout MusicCardLayout::of(const Input& input) {
    MusicCardLayout l;
    const double w = input.size.width(), h = input.size.height();
    const double z = std::isfinite(input.zoom) ? input.zoom : 1;
    // Zoom counts here when it shrinks the card, not when it enlarges it: a height of 200 at zoom
    // 0.7 measures 140 and is compact. A tiny card is compact as well, since its height is below
    // 121.
    l.compact = h * std::min(z, 1.0) < 150 || w * std::min(z, 1.0) < 320;
    l.tiny = h < 121 && z > 1;
    l.mini = l.tiny && w < 218;
    // The height is applied last, so on a card lower than 56 it overrides the minimum side.
    l.side = std::min(std::max(w * (l.compact ? 0.31 : 0.37), 56.0), h);
    l.largeCover = !l.mini && input.showArtwork;
    l.smallCover = l.mini && input.showArtwork;
    l.header = !l.tiny;
    l.settingsInHeader = l.header && input.configurable;
    l.settingsInTitleRow = l.tiny && input.configurable;
    l.progress = input.showProgress;
    l.condensed = l.tiny && h < 101;
    l.stackSpacing = l.compact ? 12 : 18;
    l.columnSpacing = l.tiny ? 2 : l.compact ? 3 : 7;
    l.titleSize = l.compact ? 15 : 19;
    l.playSize = l.compact ? 29 : 36;
    l.iconScale = input.sizing.icon().value_or(56);

    const double reserved = l.mini ? 0 : input.showArtwork ? l.side + 18 : 0;
    const double gap = input.sizing.gap().value_or(l.compact ? 12 : 22);
    // Shares the width left beside the cover between two gaps. A compact card 200 wide with
    // artwork has a side of 62, reserves 80 and gets (200 - 80 - 108) / 2 = 6, below the default
    // 12.
    l.transportSpacing = std::min(std::max((w - reserved - 108) / 2, 2.0), gap);

    // Heights of the column's rows, from the fonts' line heights.
    l.headerHeight = l.header ? std::max(SystemFont::lineHeight(SystemFont::font(sourceSize, SystemFont::Weight::medium)),
                                         l.settingsInHeader ? buttonMinimum : 0.0)
                              : 0;
    l.titleHeight = SystemFont::lineHeight(SystemFont::font(l.titleSize, SystemFont::Weight::semibold));
    l.subtitleHeight = SystemFont::lineHeight(SystemFont::font(subtitleSize));
    l.titleRowHeight = std::max({l.titleHeight + titleLinesSpacing + l.subtitleHeight,
                                 l.smallCover ? smallCoverSide : 0.0, l.settingsInTitleRow ? buttonMinimum : 0.0});
    if (l.progress) {
        const double scale = l.condensed ? 12 : l.compact ? 16 : 24;
        const double times = l.condensed ? 0 : 2 + SystemFont::lineHeight(SystemFont::font(l.compact ? 10 : 11));
        l.progressHeight = scale + times;
    }
    l.transportHeight = std::max(buttonMinimum, l.symbolSize(l.playSize));
    int rows = 0;
    double height = 0;
    for (double row : {l.headerHeight, l.titleRowHeight, l.progressHeight, l.transportHeight}) {
        // Hidden rows have height 0 and must not add a column spacing either.
        if (row <= 0) continue;
        height += row;
        ++rows;
    }
    l.columnHeight = height + l.columnSpacing * std::max(rows - 1, 0);

    // The stack is centred in the card; the column takes the rest of the width, up to its limit.
    const double coverWidth = l.largeCover ? l.side + l.stackSpacing : 0;
    const double columnWidth = std::clamp(w - coverWidth, 0.0, maxColumnWidth);
    // At 600 by 200 with a cover, the side is 200 and the cover takes 218 with its spacing; the
    // column stops at 370, leaving 6 on each side.
    const double left = std::max((w - coverWidth - columnWidth) / 2, 0.0);
    if (l.largeCover) l.cover = QRectF(left, (h - l.side) / 2, l.side, l.side);
    l.column = QRectF(left + coverWidth, (h - l.columnHeight) / 2, columnWidth, l.columnHeight);
    return l;
}

}  // namespace ovinta
