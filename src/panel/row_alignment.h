#pragma once
// The part of the panel geometry that only the row layouts need: the caption line, the cell
// width, the vertical insets that centre the row and the side inset that keeps the cells clear
// of the panel's rounded corners.
#include "model/gallery_style.h"

namespace ovinta {

struct RowAlignment {
    double captionHeight = 0;  // one caption line; 0 without captions
    double captionWidth = 0;
    double cellWidth = 0;
    double topInset = 0;
    double bottomInset = 0;
    double sideInset = 0;

    RowAlignment() = default;
    // `header` and `footer`: their heights, 0 when not shown. Measures the system font.
    RowAlignment(const GalleryStyle& style, double header, double footer);

    // The caption font size: room for the settings cell's caption when it is shown.
    static double captionFontSize(const GalleryStyle& style);
    // The size of the settings button's label text.
    static double settingsTextSize(const GalleryStyle& style);

    friend bool operator==(const RowAlignment&, const RowAlignment&) = default;
};

}  // namespace ovinta
