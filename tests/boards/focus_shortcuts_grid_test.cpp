/*
 * Checks the geometry of the shortcuts grid on a focus board, computed at construction from the
 * area, the sizing overrides, the zoom and the number of applications. The usable height bounds
 * the icon, a large icon widens the cell, and cell width and gap decide how many columns fit. The
 * spacing under the header depends on the zoom alone.
 */
#include "boards/focus_shortcuts_grid.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovinta {
namespace {

TEST(FocusShortcutsGrid, SpacingUnderTheHeader) {
    const std::pair<double, double> cases[] = {{1, 7}, {0.75, 8}, {1.75, 2}, {1.3, 3.7}};
    // The values agree with 18 - 11 * zoom held between 2 and 8: 1.3 gives 3.7, while 0.75 would
    // give 9.75 and 1.75 would give -1.25.
    for (auto [zoom, spacing] : cases) EXPECT_NEAR(FocusShortcutsGrid::spacing(zoom), spacing, 1e-12) << zoom;
}

TEST(FocusShortcutsGrid, Geometry) {
    struct Case {
        const char* name;
        QSizeF area;
        WidgetSizing sizing;
        double zoom;
        int apps;
        double gap, usable, padding, icon, cellWidth, minimumHeight;
        int columns;
        double width;
    };
    // The usable 36 points less 5 of padding twice. The lowest area would give (16 - 10) / 0.81 =
    // 7.4 the same way and is held at 14.
    const double lowIcon = (36 - 10) / 0.81;
    // Columns are counted with their gaps: (400 + 6) / (80 + 6) = 4.7 gives 4. A gap override also
    // narrows the grid to its columns, 2 * 96 + 10 = 202 for two applications; four columns would
    // need 414 and stop at the area's 400.
    const Case cases[] = {
        {"defaults", {400, 200}, {}, 1, 10, 6, 176, 5, 39, 80, 78, 4, 400},
        {"low area", {400, 60}, {}, 1, 10, 6, 36, 5, lowIcon, 80, 54, 4, 400},
        {"lowest area", {400, 10}, {}, 1, 10, 6, 16, 5, 14, 80, 30, 4, 400},
        {"large icon widens the cell", {400, 200}, {96, std::nullopt, std::nullopt}, 1, 10, 6, 176, 5, 96, 112, 78, 3,
         400},
        {"padding pair from the override", {400, 200}, {96, 12, std::nullopt}, 1, 10, 6, 176, 12, 96, 126, 78, 3, 400},
        {"few apps bound the columns", {1000, 200}, {}, 1, 2, 6, 176, 5, 39, 80, 78, 2, 1000},
        {"narrow tile keeps one column", {20, 200}, {}, 1, 10, 6, 176, 5, 39, 80, 78, 1, 20},
        {"large zoom lowers the cell", {400, 200}, {}, 1.5, 10, 6, 176, 5, 39, 72, 78, 5, 400},
        {"gap override, grid filled", {400, 200}, {std::nullopt, std::nullopt, 10}, 1, 10, 10, 176, 5, 39, 80, 78, 4,
         400},
        {"gap override, few apps", {400, 200}, {std::nullopt, std::nullopt, 10}, 1, 2, 10, 176, 5, 39, 80, 78, 2, 202},
        {"gap held to 60", {400, 200}, {std::nullopt, std::nullopt, 500}, 1, 2, 60, 176, 5, 39, 80, 78, 2, 252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FocusShortcutsGrid g(c.area, c.sizing, c.zoom, c.apps);
        EXPECT_DOUBLE_EQ(g.gap, c.gap);
        EXPECT_DOUBLE_EQ(g.usableHeight, c.usable);
        EXPECT_DOUBLE_EQ(g.padding, c.padding);
        EXPECT_NEAR(g.icon, c.icon, 1e-12);
        EXPECT_DOUBLE_EQ(g.cellWidth, c.cellWidth);
        EXPECT_DOUBLE_EQ(g.minimumCellHeight, c.minimumHeight);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_DOUBLE_EQ(g.width, c.width);
    }
}

TEST(FocusShortcutsGrid, ColumnsStayWithinOneToApps) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double w : {-100.0, 0.0, 50.0, 500.0, 5000.0, inf, nan})
        for (int apps : {1, 3, 40}) {
            // Converting an infinite or NaN value to int is undefined in C++, so the column count
            // has to be bounded before it becomes an integer.
            const FocusShortcutsGrid g(QSizeF(w, 200), WidgetSizing(), 1, apps);
            EXPECT_GE(g.columns, 1) << w;
            EXPECT_LE(g.columns, apps) << w;
        }
}

}  // namespace
}  // namespace ovinta
