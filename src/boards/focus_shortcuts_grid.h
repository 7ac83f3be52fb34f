#pragma once
// The app grid of the "Appsnarveier" tile on the Fokus board: spacing, icon side, cell and
// column count from the area below the header, the tile's sizing overrides and the content zoom.
// Points. A plain value of its arguments.
#include "model/widget_sizing.h"

#include <QSizeF>

namespace ovinta {

struct FocusShortcutsGrid {
    double gap = 6;
    double usableHeight = 16;
    double padding = 5;
    double icon = 39;
    double cellWidth = 80;
    double labelWidth = 112;       // the widest a cell's label frame grows
    double minimumCellHeight = 30;
    int columns = 1;
    double width = 0;  // the grid's own width, narrower than the area only with a gap override

    FocusShortcutsGrid() = default;
    // `area`: what is left of the tile below the header; `apps`: the number of applications.
    FocusShortcutsGrid(QSizeF area, const WidgetSizing& sizing, double zoom, int apps);

    // Between the header and the grid: 7 at zoom 1, narrowing as the content grows.
    static double spacing(double zoom);

    friend bool operator==(const FocusShortcutsGrid&, const FocusShortcutsGrid&) = default;
};

}  // namespace ovinta
