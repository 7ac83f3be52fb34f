/*
 * Settles the vertical insets first, because the height they give limits the corner radius, and
 * that radius decides how far in the cells start. The caption font size feeds both the line height
 * and the smallest cell width. Without captions, the corner allowance drops out.
 */
#include "panel/row_alignment.h"

#include "panel/system_font.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

double RowAlignment::settingsTextSize(const GalleryStyle& style) {
    // Text 13 beside a 100 icon gives 13 + 24 / 12 = 15.
    return std::clamp(style.textSize() + (style.iconSize() - 76) / 12, 10.0, 21.0);
}

double RowAlignment::captionFontSize(const GalleryStyle& style) {
    if (!style.showSettings()) return style.textSize();
    return std::max(style.textSize(), settingsTextSize(style));
}

RowAlignment::RowAlignment(const GalleryStyle& style, double header, double footer) {
    const double padding = 2 * style.iconInset();
    const double f = captionFontSize(style);
    const bool captions = style.displayedNames() != GalleryStyle::Names::none;
    double block = 0;
    if (captions) {
        captionHeight = std::ceil(SystemFont::lineHeight(SystemFont::font(f, SystemFont::Weight::medium))) + 1;
        block = style.captionGap() + captionHeight;
    }
    const double edge = std::max({4.0, std::ceil(f * 0.25), style.finish.borderWidth() + 2});
    const double r = header > 0 ? header + edge : 0;
    const double t = (footer > 0 || captions) ? footer + edge : 0;
    const double v = style.verticalInset();
    if (style.centersIcons()) {
        // The same e above and below puts the icon mid-panel: header 20, block 20, no footer, edge
        // 4 and v 10 give e = 24 and both insets 4.
        const double e = std::max({v, r, block + t});
        bottomInset = e - footer - block;
        topInset = e - header;
    } else {
        const double e = std::max({std::max(header, footer) + v, r, t});
        bottomInset = e - footer;
        topInset = e - header;
    }
    const double height = header + topInset + style.iconSize() + padding + block + footer + bottomInset;
    const double radius = std::min(height / 2, style.panelRadius());
    const double y = std::min(footer + bottomInset, radius);
    // At the captions' lower edge y, radius 25 and y 10 give 20, so the corner still cuts in by 5.
    const double chord = std::sqrt(std::max(0.0, y * (2 * radius - y)));
    double g = std::clamp((style.iconSize() + padding - 100) / 2, 0.0, 6.0);
    double minimum = 0;
    if (captions) {
        sideInset = std::max(style.inset(), std::ceil(style.finish.borderWidth() + (radius - chord) + 1 - g));
        minimum = std::ceil(f * 3.5) + 6;
        // Keeps 6 between neighbouring captions: gap 2 needs g = 2. Raised after sideInset, which
        // uses the smaller g.
        if (3 - style.gap() / 2 >= 0) g = std::max(g, 3 - style.gap() / 2);
    } else {
        sideInset = std::max(style.inset(), 0.0);
    }
    cellWidth = std::max(style.iconSize() + padding, minimum);
    captionWidth = cellWidth - 2 * g;
}

}  // namespace ovinta
