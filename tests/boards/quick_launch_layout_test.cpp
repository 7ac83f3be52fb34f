// The Galleri board's app shortcuts row: icon sides under the row's height, dividers, and the
// first placement that fits (shared width, own widths with a gap, or scrolling).
#include "boards/quick_launch_layout.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(QuickLaunchLayoutTest, IconSideIsTheOverrideUnderTheRowsAllowance) {
    struct Case {
        const char* name;
        WidgetSizing sizing;
        double side;
    } cases[] = {
        {"no override", {}, 48},
        {"icon 64", WidgetSizing(64, std::nullopt, std::nullopt), 56},
        {"icon 20", WidgetSizing(20, std::nullopt, std::nullopt), 20},
        {"icon 500", WidgetSizing(500, std::nullopt, std::nullopt), 56},
        {"padding 16", WidgetSizing(std::nullopt, 16, std::nullopt), 34},
        {"negative padding", WidgetSizing(std::nullopt, -4, std::nullopt), 48},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(QuickLaunchLayout::iconSide(c.sizing, 48), c.side) << c.name;
}

TEST(QuickLaunchLayoutTest, EveryItemButTheFirstAddressHasADivider) {
    const QUrl a(QStringLiteral("file:///Applications/A.app")), b(QStringLiteral("file:///Applications/B.app"));
    EXPECT_EQ(QuickLaunchLayout::dividers({a}), std::vector<bool>{false});
    EXPECT_EQ(QuickLaunchLayout::dividers({a, b, a}), (std::vector<bool>{false, true, false}));
}

TEST(QuickLaunchLayoutTest, RowSharesTheWidthKeepsItsOwnWithAGapOrScrolls) {
    const std::vector<bool> dividers{false, true};
    // Two items of 100 and one divider with 12 either side: 225 points.
    auto shared = QuickLaunchLayout::place({100, 100}, dividers, {}, 500);
    EXPECT_FALSE(shared.scrolls);
    EXPECT_EQ(shared.widths, (std::vector<double>{237.5, 237.5}));
    EXPECT_DOUBLE_EQ(shared.total, 500);

    // An item wider than its even share keeps its width; the others share the rest.
    EXPECT_EQ(QuickLaunchLayout::place({100, 300}, dividers, {}, 500).widths, (std::vector<double>{175, 300}));

    auto own = QuickLaunchLayout::place({100, 100}, dividers, WidgetSizing(std::nullopt, std::nullopt, 0), 500);
    EXPECT_FALSE(own.scrolls);
    EXPECT_EQ(own.widths, (std::vector<double>{100, 100}));
    EXPECT_DOUBLE_EQ(own.total, 201);
    EXPECT_DOUBLE_EQ(QuickLaunchLayout::place({100, 100}, dividers, WidgetSizing(std::nullopt, std::nullopt, 100), 500).total,
                     100 + 100 + 1 + 2 * 60);

    auto scrolling = QuickLaunchLayout::place({100, 100}, dividers, {}, 224);
    EXPECT_TRUE(scrolling.scrolls);
    EXPECT_EQ(scrolling.widths, (std::vector<double>{100, 100}));
    EXPECT_DOUBLE_EQ(scrolling.total, 225);
}

}  // namespace
}  // namespace ovinta
