// Per-tile sizing: its stored value, row heights, and non-finite numbers.
#include "model/widget_sizing.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovinta {
namespace {

TEST(WidgetSizing, StoredForm) {
    auto s = decodeJson<WidgetSizing>(R"({"icon": 32})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->icon(), 32);
    EXPECT_FALSE(s->padding());
    EXPECT_FALSE(s->gap());
    // Unset values are left out of the JSON, not written as null.
    EXPECT_EQ(encodeJson(*s), QByteArray(R"({"icon":32})"));
    // A number given as text fails the whole decode. Null, however, counts as unset, and unknown
    // keys are ignored.
    EXPECT_FALSE(decodeJson<WidgetSizing>(R"({"icon": "32"})"));
    EXPECT_EQ(decodeJson<WidgetSizing>(R"({"icon": null, "padding": 3, "other": true})"),
              WidgetSizing(std::nullopt, 3, std::nullopt));
    EXPECT_EQ(encodeJson(WidgetSizing()), QByteArray("{}"));
}

TEST(WidgetSizing, RowHeight) {
    struct Case {
        WidgetSizing sizing;
        double available;
        double expected;
    };
    // As many rows as fit share the height. With icon 40 and gap 8 a row needs 40 + 10 = 50; (200
    // + 8) / (50 + 8) is about 3.6, so 3 rows, each 208 / 3 - 8, about 61.3. If not even one fits,
    // a single row takes all the available height.
    const Case cases[] = {
        {{}, 200, 200.0 / 6},
        {{}, 20, 20},
        {{40, std::nullopt, std::nullopt}, 200, 50},
        {{40, std::nullopt, 8}, 200, 208.0 / 3 - 8},
        {{std::nullopt, std::nullopt, 100}, 200, (200.0 + 60) / 2 - 60},  // gap counts as 60
        {{std::nullopt, 30, std::nullopt}, 200, 200.0 / 3},              // 29 + 32 = 61: 3 rows
        {{0.5, std::nullopt, std::nullopt}, 200, 200.0 / 8},              // 1 + 10 raised to 24
        {{500, std::nullopt, std::nullopt}, 300, 300},                    // 240 + 10, one row
        {{500, std::nullopt, std::nullopt}, 100, 100},                    // taller than available: one row
    };
    for (const Case& c : cases) EXPECT_NEAR(c.sizing.rowHeight(36, 29, c.available), c.expected, 1e-9);
}

TEST(WidgetSizing, NonFiniteNumbersAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The constructor turns NaN and infinity into unset values, as JSON has no number for them.
    WidgetSizing s(nan, std::numeric_limits<double>::infinity(), 4);
    EXPECT_EQ(s, WidgetSizing(std::nullopt, std::nullopt, 4));
    // The setter instead keeps the previous gap of 4 when given NaN; only nullopt clears it.
    s.setGap(nan);
    EXPECT_EQ(s.gap(), 4);
    s.setGap(std::nullopt);
    EXPECT_TRUE(s.isDefault());
    EXPECT_TRUE(encodeJson(s));
}

}  // namespace
}  // namespace ovinta
