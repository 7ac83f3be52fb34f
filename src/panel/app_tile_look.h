#pragma once
// How one application tile draws: where the fill, the icon and the caption go inside the cell,
// and the fill, border, icon scale and caption opacity for its selection and hover state.
// Points inside the cell, origin top left.
#include "model/icon_hover_motion.h"
#include "model/gallery_style.h"

#include <QColor>
#include <QRectF>

#include <optional>

namespace ovinta {

struct AppTileLook {
    // A horizontal tile puts the caption beside the icon (the grid with captions).
    bool horizontal = false;
    QRectF fill;       // the selection shape
    double fillRadius = 0;
    QRectF icon;       // unscaled icon square
    std::optional<QRectF> caption;  // none without captions
    std::optional<QRectF> detail;   // the second line of horizontal tiles

    QColor fillColor;  // transparent when nothing is drawn
    double borderWidth = 0;  // 0: no border
    QColor borderColor;
    double iconScale = 1;       // hover magnification
    double captionOpacity = 1;  // 0 keeps the caption's place
    // The scheme of a selected horizontal tile's caption (over the selection fill).
    std::optional<ColorScheme> captionScheme;
    double nameMinimumScale = 0.7;

    struct State {
        bool selected = false;
        bool hovered = false;
        bool increaseContrast = false;
        bool hasDetail = false;
    };
    // `scheme`: the scheme the tile is drawn in; `caption`: the row's caption frame.
    static AppTileLook make(const GalleryStyle& style, QSizeF cell, QSizeF caption, const State& state,
                            ColorScheme scheme, const IconHoverMotion& motion);

    // The colour of a selected tile's border.
    static QColor selectedBorder(const GalleryStyle& style, ColorScheme scheme);
};

}  // namespace ovinta
