// The strip arithmetic: leading slot, visible items, neighbours to load, stored modes.
#include "model/strip_layout.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using V = std::vector<int>;

TEST(StripLayout, Bounded) {
    const StripLayout s{10, 5, StripMode::bounded};
    EXPECT_EQ(s.leading(0, std::nullopt, true), 0);
    EXPECT_EQ(s.indices(0), (V{0, 1, 2, 3, 4}));
    // Bounded mode centres the selection: 3 - 2 = 1, although item 3 was already visible from
    // leading 0. For selection 9 the centred 7 is cut to 5, the last leading that still fills five
    // places.
    EXPECT_EQ(s.leading(3, 0, false), 1);
    EXPECT_EQ(s.leading(9, 1, false), 5);
    EXPECT_EQ(s.indices(5), (V{5, 6, 7, 8, 9}));
    EXPECT_EQ(s.indices(8), (V{5, 6, 7, 8, 9}));  // clamped
    EXPECT_EQ(s.indices(-3), (V{0, 1, 2, 3, 4}));
}

TEST(StripLayout, Standard) {
    const StripLayout s{10, 5, StripMode::standard};
    int leading = 0;
    // Standard mode scrolls only as far as needed. From leading 0 the window ends at 4, so item 6
    // pulls it to 2; item 3 then lies inside 2 to 6 and nothing moves; item 1 lies before it and
    // becomes the leading item.
    leading = s.leading(6, leading, false);
    EXPECT_EQ(leading, 2);
    EXPECT_EQ(s.indices(leading), (V{2, 3, 4, 5, 6}));
    leading = s.leading(3, leading, false);
    EXPECT_EQ(leading, 2);
    leading = s.leading(1, leading, false);
    EXPECT_EQ(leading, 1);
    EXPECT_EQ(s.leading(4, std::nullopt, true), 0);
}

TEST(StripLayout, Circular) {
    const StripLayout s{10, 5, StripMode::circular};
    // Circular mode also centres, but slots may be negative or pass the item count; they wrap to
    // items only in indices, where -2 becomes item 8.
    EXPECT_EQ(s.leading(0, std::nullopt, true), -2);
    EXPECT_EQ(s.indices(-2), (V{8, 9, 0, 1, 2}));
    // Wrapping forward: from leading 7 (selection 9) to selection 0.
    EXPECT_EQ(s.leading(0, 7, false), 8);
    // Slots a whole round of 10 apart show the same items, so 8 goes back to -2 and 13 to 3
    // without a visible change.
    EXPECT_EQ(s.normalized(8), -2);
    EXPECT_EQ(s.normalized(-2), -2);
    EXPECT_EQ(s.normalized(13), 3);
    EXPECT_EQ(s.slotRange(), (StripLayout::Slots{-10, 20}));
    // Only candidates whose window lies inside the slots count.
    EXPECT_EQ(s.leading(9, 16, false), 7);  // 17 would run past the last slot
    // Item 9 can be centred from -3 or 7 within the slots. The one nearest the previous leading
    // wins, here -3, six steps from -9 against sixteen.
    EXPECT_EQ(s.leading(9, -9, false), -3);
}

TEST(StripLayout, CircularStartingAtLeft) {
    const StripLayout s{10, 5, StripMode::circular, true};
    // While opening, the leading slot is kept from going below 0, so the first three selections
    // share a window that starts at item 0. Selection 3 centres as usual.
    for (int selection : {0, 1, 2}) EXPECT_EQ(s.leading(selection, 0, true), 0) << selection;
    EXPECT_EQ(s.leading(3, 0, true), 1);
    EXPECT_EQ(s.leading(0, std::nullopt, false), -2);  // only while opening
}

TEST(StripLayout, EverythingFits) {
    // When all items fit, the modes agree: the window stays at 0, nothing wraps, and no neighbours
    // are left to load.
    for (StripMode mode : allCases<StripMode>()) {
        const StripLayout s{4, 6, mode};
        EXPECT_EQ(s.leading(3, 2, false), 0);
        EXPECT_EQ(s.indices(0), (V{0, 1, 2, 3}));
        EXPECT_EQ(s.indices(2), (V{0, 1, 2, 3}));
        EXPECT_EQ(s.slotRange(), (StripLayout::Slots{0, 4}));
        EXPECT_TRUE(s.neighbors({0, 1, 2, 3}).empty());
    }
    EXPECT_TRUE((StripLayout{0, 5, StripMode::circular}.indices(0).empty()));
    EXPECT_TRUE((StripLayout{5, 0, StripMode::circular}.indices(0).empty()));
}

TEST(StripLayout, Neighbors) {
    EXPECT_EQ((StripLayout{10, 3, StripMode::bounded}.neighbors({3, 4, 5})), (V{6, 2}));
    EXPECT_EQ((StripLayout{10, 3, StripMode::bounded}.neighbors({0, 1, 2})), (V{3}));
    EXPECT_EQ((StripLayout{10, 3, StripMode::circular}.neighbors({0, 1, 2})), (V{3, 9}));
    // The item after the window comes first, then the one before it. Both are taken from the ends
    // of the list in its given order, not from its smallest and largest number: after 0 comes 1,
    // before 8 comes 7.
    EXPECT_EQ((StripLayout{10, 3, StripMode::circular}.neighbors({8, 9, 0})), (V{1, 7}));
    EXPECT_EQ((StripLayout{4, 3, StripMode::circular}.neighbors({1, 2, 3})), (V{0}));  // after and before are one
    EXPECT_TRUE((StripLayout{10, 3, StripMode::circular}.neighbors({})).empty());
}

TEST(StripMode, StoredTextsAndDefaults) {
    // These texts are what the store holds. Changing one would make choices already saved under it
    // unknown, and they would fall back to circular.
    EXPECT_EQ(rawValue(StripMode::standard), "Som før");
    EXPECT_EQ(rawValue(StripMode::bounded), "A · Begrenset");
    EXPECT_EQ(rawValue(StripMode::circular), "B · Uendelig");
    MemoryDefaults defaults;
    EXPECT_EQ(galleryStripMode(defaults), StripMode::circular);
    EXPECT_EQ(compactStripMode(defaults), StripMode::circular);
    defaults.set(QStringLiteral("navigation.gallery"), QStringLiteral("A · Begrenset"));
    defaults.set(QStringLiteral("navigation.compact"), QStringLiteral("Tilfeldig"));
    EXPECT_EQ(galleryStripMode(defaults), StripMode::bounded);
    EXPECT_EQ(compactStripMode(defaults), StripMode::circular);
    defaults.set(QStringLiteral("navigation.compact"), 2);
    EXPECT_EQ(compactStripMode(defaults), StripMode::circular);
}

}  // namespace
}  // namespace ovinta
