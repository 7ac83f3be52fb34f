#pragma once
// The Fokus board's own rules besides its geometry: the zoom each module tile shows its content
// at, the styles of the tiles' surfaces and of the one common surface, the inset and area of a
// tile's content, where the centre row lies, when the board offers its menu and its click areas
// in event space. Pure functions.
#include "boards/focus_metrics.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_style.h"
#include "model/strip_mode.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace ovinta {

struct FocusBoardRules {
    // The common surface of a unified board lies this far outside the tiles.
    static constexpr double unifiedMargin = 18;

    // An instance tile's own zoom, else the module's override, else the shared zoom; held to
    // 0.75...1.75.
    static double zoom(const GalleryArrangement::Tile& tile, const FocusContentSize& base);

    // Every module tile's surface when the board is not unified: the section radius, no
    // automatic corners.
    static GalleryStyle moduleStyle(const GalleryStyle& style);
    // The common surface of a unified board, concentric with the tiles inside it.
    static GalleryStyle backing(const GalleryStyle& style);

    // How far a tile's content stands inside its surface.
    static double inset(double radius);
    // The unzoomed area the content is laid out in, for a tile of `size`.
    static QSizeF contentArea(QSizeF size, double radius, double zoom);

    // The centre row's scaled frame in the content: its row metrics' size times the row scale,
    // centred. `compact` is the stored navigation mode of the compact row.
    static QRectF rowFrame(const FocusMetrics& metrics, const GalleryStyle& style, int count, StripMode compact);

    // "Rediger Fokus …" is offered on a live board outside the editor.
    static bool offersMenu(bool editing, bool preview) { return !editing && !preview; }

    // Where a click counts as inside the panel, in event space (y up) for the panel's frame:
    // the frame on a unified board; else one rectangle per tile (the window tile is the centre
    // row), none in the gaps and none for an empty layout.
    static std::vector<QRectF> clickAreas(const FocusMetrics& metrics, const GalleryStyle& style, int count,
                                          StripMode compact, const QRectF& frame);
};

}  // namespace ovinta
