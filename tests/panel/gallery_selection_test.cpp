#include "panel/gallery_interaction.h"
#include "panel/gallery_selection.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(GallerySelection, RemoveAppKeepsOrAdvancesTheChoice) {
    struct Case {
        std::vector<int> owners;
        int app;
        int index;
        int expected;
    } cases[] = {
        {{0, 0, 1, 2}, 0, 1, 0},  // the first window of application 1
        {{0, 1, 2}, 2, 2, 1},     // nothing survives after it: the last
        {{0, 1, 2}, 1, 2, 1},     // the selected choice survives and moves up
        {{0, 1, 2}, 0, 0, 0},
        {{0, 1, 2}, 1, 9, 1},     // an index past the list counts the whole list
    };
    for (const auto& c : cases) {
        GallerySelection s;
        s.index = c.index;
        s.unwrappedIndex = c.index + 30;
        s.hovered = 2;
        s.isRepeating = true;
        s.removeApp(c.app, c.owners, QPointF(5, 6));
        EXPECT_EQ(s.index, c.expected) << "app " << c.app << " index " << c.index;
        EXPECT_EQ(s.unwrappedIndex, c.expected);
        EXPECT_FALSE(s.hovered);
        EXPECT_FALSE(s.isRepeating);
        ASSERT_TRUE(s.lastInputLocation);
        EXPECT_EQ(*s.lastInputLocation, QPointF(5, 6));
    }
}

TEST(GallerySelection, RemoveAppOfEveryChoiceChangesNothing) {
    GallerySelection s;
    s.index = 1;
    s.hovered = 0;
    const GallerySelection before = s;
    s.removeApp(3, {3, 3}, QPointF(1, 1));
    EXPECT_EQ(s, before);
}

TEST(GallerySelection, PointMovesHoverOnlyForANewLocationAndTile) {
    GallerySelection s;
    s.point(2, QPointF(10, 10), false);
    EXPECT_EQ(s.hovered, 2);
    EXPECT_EQ(s.index, 0);

    // The same location again moves nothing, even for another tile.
    GallerySelection again = s;
    again.point(3, QPointF(10, 10), true);
    EXPECT_EQ(again, s);

    // A new location on the hovered tile changes nothing, not even the location.
    GallerySelection same = s;
    same.point(2, QPointF(11, 10), true);
    EXPECT_EQ(same, s);

    // A new tile at a new location, selecting.
    s.isRepeating = true;
    s.point(4, QPointF(20, 10), true);
    EXPECT_EQ(s.hovered, 4);
    EXPECT_EQ(s.index, 4);
    EXPECT_EQ(s.unwrappedIndex, 4);
    EXPECT_FALSE(s.isRepeating);
    EXPECT_EQ(*s.lastInputLocation, QPointF(20, 10));
}

TEST(GallerySelection, EqualityIsExact) {
    GallerySelection a, b;
    a.lastInputLocation = QPointF(1, 1);
    b.lastInputLocation = QPointF(1 + 1e-13, 1);  // QPointF's own == would call these equal
    EXPECT_FALSE(a == b);
    b.lastInputLocation = QPointF(1, 1);
    EXPECT_TRUE(a == b);
    b.hovered = 0;
    EXPECT_FALSE(a == b);
}

TEST(GalleryInteraction, NotifiesOnlyOnChange) {
    GalleryInteraction interaction;
    QSignalSpy spy(&interaction, &GalleryInteraction::valueChanged);
    GallerySelection s;
    interaction.setValue(s);
    EXPECT_EQ(spy.count(), 0);
    s.index = 2;
    interaction.setValue(s);
    EXPECT_EQ(spy.count(), 1);
    interaction.setValue(s);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(interaction.value().index, 2);
}

}  // namespace
}  // namespace ovinta
