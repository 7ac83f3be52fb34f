/*
 * Turns a style, a cell size and a tile's state into finished rectangles, colours and opacities,
 * keeping nothing between calls. make() first picks the arrangement: icon and caption side by side
 * in a grid with names, otherwise the caption under the icon. Colours and border then follow from
 * the selection and hover flags, with selectedBorder() supplying the selected tile's border
 * colour.
 */
#include "panel/app_tile_look.h"

#include "panel/panel_color_scheme.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

QColor AppTileLook::selectedBorder(const GalleryStyle& style, ColorScheme scheme) {
    const auto& f = style.finish;
    const auto tint = f.tint.foregroundScheme((1 - f.transparency()) * f.tintAmount());
    const auto selection = f.selection.foregroundScheme(1);
    // When panel tint and selection both call for the same foreground scheme, the border uses the
    // primary colour instead of the selection's own.
    if (tint && selection && *tint == *selection) return withOpacity(primary(scheme), 0.72);
    return withOpacity(f.selection.color(), 0.7);
}

AppTileLook AppTileLook::make(const GalleryStyle& style, QSizeF cell, QSizeF caption, const State& state,
                              ColorScheme scheme, const IconHoverMotion& motion) {
    AppTileLook look;
    const auto& f = style.finish;
    const double icon = style.iconSize();
    const double inset = style.iconInset();
    const double padded = icon + 2 * inset;
    const bool names = style.displayedNames() != GalleryStyle::Names::none;
    look.horizontal = style.layout == GalleryStyle::Layout::grid && names;
    look.fillRadius = style.selectionRadius();

    if (look.horizontal) {
        look.fill = QRectF(QPointF(0, 0), cell);
        look.icon = QRectF(inset, (cell.height() - icon) / 2, icon, icon);
        const double spacing = std::max(style.captionGap(), 4.0);
        // Inset 6, icon 48 and caption gap 2 give spacing 4 and x = 58; a 180 point cell then
        // leaves 116 for text.
        const double x = inset + icon + spacing;
        const double width = std::max(cell.width() - inset - x, 0.0);
        const double line = std::ceil(style.textSize() * 1.3);
        const bool detail = style.details && state.hasDetail;
        const double detailLine = 16;
        const double block = line + (detail ? 2 + detailLine : 0);
        // Name and detail are centred as one block, so a tile without a detail centres its name
        // alone.
        const double top = (cell.height() - block) / 2;
        look.caption = QRectF(x, top, width, line);
        if (detail) look.detail = QRectF(x, top + line + 2, width, detailLine);
        look.nameMinimumScale = 0.8;
    } else {
        const double left = (cell.width() - padded) / 2;
        look.fill = QRectF(left, 0, padded, padded);
        look.icon = QRectF(left + inset, inset, icon, icon);
        if (names)
            look.caption = QRectF((cell.width() - caption.width()) / 2, padded + style.captionGap(), caption.width(),
                                  caption.height());
        look.nameMinimumScale = 0.7;
    }

    if (state.selected)
        look.fillColor = withOpacity(f.selection.color(), f.selectionAmount() + (state.hovered ? 0.12 : 0));
    else
        look.fillColor = withOpacity(primary(scheme), state.hovered ? 0.16 : 0);

    // Increased contrast widens selected and hovered borders alike to at least 3; otherwise a
    // hovered tile gets 1 point.
    const double width = state.increaseContrast ? std::max(style.markWidth(), 3.0)
                                                : (state.selected ? style.markWidth() : 1.0);
    if (width > 0 && state.selected) {
        look.borderWidth = width;
        look.borderColor = selectedBorder(style, scheme);
    } else if (width > 0 && state.hovered) {
        look.borderWidth = width;
        look.borderColor = withOpacity(primary(scheme), 0.35);
    }

    look.iconScale = motion.scale(state.hovered);
    look.captionOpacity = style.showsName(state.selected, state.hovered) ? 1 : 0;
    // Only the horizontal caption lies on the fill; a vertical one sits below it and needs no
    // scheme of its own.
    if (look.horizontal && state.selected) look.captionScheme = f.selection.foregroundScheme(f.selectionAmount());
    return look;
}

}  // namespace ovinta
