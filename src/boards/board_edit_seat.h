#pragma once
// What a board hands the layout editor's views that it lays over itself while an edit is open:
// the area they fill, the grid as the board draws it, the look, how a tile's module content is
// drawn into a card, and how the edit ends. A plain value.
#include "boards/board_host.h"
#include "boards/gallery_grid_metrics.h"
#include "model/color_scheme.h"
#include "model/gallery_arrangement.h"

#include <QSizeF>

#include <functional>

class QGraphicsItem;
class QGraphicsObject;

namespace ovinta {

class WindowCatalog;

struct BoardEditSeat {
    // The area the toolbar, grid and inspector share (unscaled board points).
    QSizeF size;
    // The grid in its own points; `grid.scale` is the scale at which it appears on screen.
    GalleryGridMetrics grid;
    // The grid's scale inside the area.
    double gridScale = 1;
    // Fokus: the scale of the two bars.
    double chromeScale = 1;
    // Galleri: the gap between the toolbar, the grid and the inspector.
    double gap = 0;
    double radius = 0;
    ColorScheme scheme = ColorScheme::light;
    bool increaseContrast = false;
    bool reduceMotion = false;
    // The module content of a tile at a size, as a child of `parent`; null for none.
    std::function<QGraphicsObject*(const GalleryArrangement::Tile& tile, QSizeF size, QGraphicsItem* parent)> content;
    // Ends the edit: true saves.
    std::function<void(bool save)> finish;

    // The finish of an edit the host runs.
    static std::function<void(bool save)> finishing(BoardHostRef host);
    // Whether the host's edited layout holds the tabs module.
    static bool editsTabs(BoardHost& host);
    // Tells the catalog when that changed from `shown`, which then follows it.
    static void followTabs(BoardHost& host, WindowCatalog& catalog, bool& shown);
};

}  // namespace ovinta
