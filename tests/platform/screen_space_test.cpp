#include "platform/screen_space.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using S = CoordinateSpace;

// Main display 1440 x 900 at the origin; a 1920 x 1080 display above it and 400 points to the
// left (window-list frame -400, -1080). The view shows the union at half size, 10 px in.
ScreenSpace twoScreens() {
    QRectF desktop = QRectF(0, 0, 1440, 900).united(QRectF(-400, -1080, 1920, 1080));
    return ScreenSpace(900, desktop, 0.5, QPointF(10, 10));
}

TEST(ScreenSpaceTest, PointsMapBetweenAllThreeSpaces) {
    ScreenSpace space = twoScreens();
    struct Case {
        const char* what;
        QPointF windowList, event, view;
    } cases[] = {
        {"main display's top left", {0, 0}, {0, 900}, {210, 550}},
        {"main display's bottom left", {0, 900}, {0, 0}, {210, 1000}},
        {"main display's bottom right", {1440, 900}, {1440, 0}, {930, 1000}},
        {"upper display's top left", {-400, -1080}, {-400, 1980}, {10, 10}},
        {"upper display's centre", {560, -540}, {560, 1440}, {490, 280}},
        {"a fractional point", {100.5, 200.25}, {100.5, 699.75}, {260.25, 650.125}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(space.convert(c.windowList, S::windowList, S::event), c.event);
        EXPECT_EQ(space.convert(c.event, S::event, S::windowList), c.windowList);
        EXPECT_EQ(space.convert(c.windowList, S::windowList, S::view), c.view);
        EXPECT_EQ(space.convert(c.view, S::view, S::windowList), c.windowList);
        EXPECT_EQ(space.convert(c.event, S::event, S::view), c.view);
        EXPECT_EQ(space.convert(c.view, S::view, S::event), c.event);
    }
}

TEST(ScreenSpaceTest, ARestingPointerReadsTheSameEveryTime) {
    // The same view pixel must give the same event point, and going back gives the pixel.
    ScreenSpace space = twoScreens();
    for (QPointF pixel : {QPointF(333, 777), QPointF(11, 12), QPointF(929, 999)}) {
        QPointF first = space.convert(pixel, S::view, S::event);
        QPointF second = space.convert(pixel, S::view, S::event);
        EXPECT_EQ(first, second);
        EXPECT_EQ(space.convert(first, S::event, S::view), pixel);
    }
}

TEST(ScreenSpaceTest, RectanglesKeepTheirOriginConventions) {
    ScreenSpace space = twoScreens();
    // A window at the top left of the main display, 300 x 200: in event space its origin is its
    // lower left corner, y 700.
    QRectF window(0, 0, 300, 200);
    EXPECT_EQ(space.convert(window, S::windowList, S::event), QRectF(0, 700, 300, 200));
    EXPECT_EQ(space.convert(QRectF(0, 700, 300, 200), S::event, S::windowList), window);
    EXPECT_EQ(space.convert(window, S::windowList, S::view), QRectF(210, 550, 150, 100));
    EXPECT_EQ(space.convert(QRectF(210, 550, 150, 100), S::view, S::event),
              QRectF(0, 700, 300, 200));
    // The upper display as the event space names it (origin lower left, y up).
    EXPECT_EQ(space.convert(QRectF(-400, -1080, 1920, 1080), S::windowList, S::event),
              QRectF(-400, 900, 1920, 1080));
}

TEST(ScreenSpaceTest, ADisplayLeftOfTheMainOneShiftsTheView) {
    // Secondary 1280 x 1024 left of the main one, bottoms aligned.
    QRectF desktop = QRectF(0, 0, 1440, 900).united(QRectF(-1280, -124, 1280, 1024));
    ScreenSpace space(900, desktop, 1.0);
    EXPECT_EQ(space.convert(QPointF(0, 0), S::windowList, S::view), QPointF(1280, 124));
    EXPECT_EQ(space.convert(QPointF(-1280, 0), S::event, S::view), QPointF(0, 1024));
    EXPECT_EQ(space.convert(QPointF(0, 1024), S::view, S::event), QPointF(-1280, 0));
}

}  // namespace
}  // namespace ovinta
