/*
 * Works out a tile's geometry from the grid's width downwards: the width gives a column, and the
 * column gives preview, ring and title line. No state is kept between calls.
 */
#include "settings/lid_styles.h"

#include "lid/lid_style.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

std::vector<LidStyle> LidStyles::styles() { return allCases<LidStyle>(); }

double LidStyles::columnWidth(double gridWidth, int columns) {
    columns = std::max(columns, 1);
    return std::max(minimumColumn, (gridWidth - columnSpacing * (columns - 1)) / columns);
}

LidStyles::Tile LidStyles::tile(double columnWidth) {
    // The ring's inset comes off both sides first, leaving room for the ring. A column of 100
    // leaves 94; 94 / 1.6 is 58.75, capped at 52, so the preview is 83.2 wide and the title starts
    // at 60.
    const double room = std::max(0.0, columnWidth - 2 * ringInset);
    const double height = std::min(room / previewRatio, previewMaximumHeight);
    const double width = height * previewRatio;
    const QRectF ring((columnWidth - width) / 2 - ringInset, 0, width + 2 * ringInset, height + 2 * ringInset);
    return Tile{ring.adjusted(ringInset, ringInset, -ringInset, -ringInset), ring, ring.bottom() + titleGap};
}

QString LidStyles::tooltip(LidStyle style) {
    const QString text = hint(style);
    if (style == LidStyle::iris || style == LidStyle::velvet || style == LidStyle::phosphor)
        return text + QStringLiteral(" · ") + L("Uten skjermopptak");
    return text;
}

LidProfile LidStyles::chosen(LidProfile profile, LidStyle style) {
    profile.style = style;
    return profile;
}

}  // namespace ovinta
