// The widget kit's button item and glyph on a board with a pointer surface: hover from the
// board's tracker, the plate and the lift (stepped), the stored response read on every update,
// Reduce Motion, pressing and clicking, the hit target and the hit shape, and the glyph's own
// plate.
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_glyph.h"
#include "panel/views/widget_pointer_surface.h"
#include "panel/views/widget_pointer_target_item.h"
#include "platform/sim/memory_defaults.h"
#include "support/scene_pointer.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

// Sends pointer events into a bare scene and checks what a button shows, when it clicks and when
// it can be hovered. The fixture's surface supplies the tracker that goes into the environment,
// buttons are built from that environment, and a move reaches a button as hover by way of the
// tracker and the button's target. Environment options are set before the button is built, while
// the stored response may change under a living button. The lift is stepped by hand instead of
// being waited for.
class WidgetButtonItemTest : public ::testing::Test {
protected:
    WidgetButtonItemTest() {
        board = new QGraphicsRectItem(0, 0, 400, 300);
        scene.addItem(board);
        surface = new WidgetPointerSurface({400, 300}, true, board);
        environment.widgetPointer = surface->widgetPointer();
        environment.defaults = &defaults;
    }

    WidgetButtonItem* button(WidgetButtonStyle style, QRectF frame = QRectF(100, 100, 40, 40)) {
        auto* b = new WidgetButtonItem(frame.size(), style, environment, board);
        // The item's own rectangle starts at (0, 0), so its position alone puts it on the frame.
        // The board owns it as its parent.
        b->setPos(frame.topLeft());
        b->onClick = [this] { ++clicks; };
        return b;
    }

    void move(QPointF at) { pointer.move(at); }
    void press(QPointF at) { pointer.press(at); }
    void drag(QPointF at) { pointer.drag(at); }
    void release(QPointF at) { pointer.release(at); }
    // Runs the lift's animation to its end.
    static void settle(WidgetButtonItem* b) {
        auto* a = b->liftAnimation();
        if (a->state() != QAbstractAnimation::Running) return;
        // Paused first so that real time cannot move it, then set to its full duration, where
        // scale and offset have their end values. This serves the lift as well as the way back.
        a->pause();
        a->setCurrentTime(a->duration());
    }

    QGraphicsScene scene;
    test::ScenePointer pointer{scene};
    QGraphicsRectItem* board;
    WidgetPointerSurface* surface;
    MemoryDefaults defaults;
    WidgetEnvironment environment;
    int clicks = 0;
};

TEST_F(WidgetButtonItemTest, HoveredIconButtonShowsThePlateAndLiftsOverTheDuration) {
    auto* b = button({true, false});
    ASSERT_TRUE(b->target());
    // The tracker names the active element by token, so the target has to carry the button's own
    // for the two to match.
    EXPECT_EQ(b->target()->token(), b->token());
    move({120, 120});
    EXPECT_TRUE(b->feedback().hovered());
    EXPECT_TRUE(b->feedback().plateShown());
    auto* animation = b->liftAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 95);
    animation->pause();
    // The full 95 ms gives the end of the lift at once: 4.5 percent larger and 1.5 points up, as y
    // grows downwards.
    animation->setCurrentTime(95);
    EXPECT_DOUBLE_EQ(b->content()->scale(), 1.045);
    EXPECT_DOUBLE_EQ(b->content()->y(), -1.5);
    // The plate reaches 2 points beyond the button without a padding override.
    EXPECT_EQ(b->boundingRect(), QRectF(-2, -2, 44, 44));
    move({300, 250});
    EXPECT_FALSE(b->feedback().hovered());
    settle(b);
    EXPECT_DOUBLE_EQ(b->content()->scale(), 1.0);
}

TEST_F(WidgetButtonItemTest, TheStoredResponseIsReadOnEveryUpdate) {
    auto* b = button({true, false});
    defaults.set(QStringLiteral("pointer.widgetHover"), QStringLiteral("Markering"));
    move({120, 120});
    EXPECT_TRUE(b->feedback().plateShown());
    EXPECT_FALSE(b->feedback().lifted());
    // The pointer leaves and comes back so that the same button, not rebuilt, goes through a new
    // update. Text that is no known case counts as the lift, so the highlight from before must not
    // stick.
    move({300, 250});
    defaults.set(QStringLiteral("pointer.widgetHover"), QStringLiteral("Noe annet"));
    move({120, 120});
    EXPECT_TRUE(b->feedback().lifted());
}

TEST_F(WidgetButtonItemTest, ReduceMotionNeverLiftsAndNeverAnimates) {
    // Set before button() is called, because the environment is handed over when the item is
    // constructed.
    environment.display.reduceMotion = true;
    auto* b = button({true, false});
    move({120, 120});
    EXPECT_TRUE(b->feedback().plateShown());
    EXPECT_FALSE(b->feedback().lifted());
    EXPECT_NE(b->liftAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_DOUBLE_EQ(b->content()->scale(), 1.0);
}

TEST_F(WidgetButtonItemTest, PressingDropsTheLiftAndAReleaseInsideClicks) {
    auto* b = button({true, false});
    move({120, 120});
    settle(b);
    press({120, 120});
    EXPECT_TRUE(b->isPressed());
    EXPECT_FALSE(b->feedback().lifted());
    EXPECT_DOUBLE_EQ(b->feedback().fillOpacity(), 0.21);
    release({121, 121});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    // Dragged out before the release: no click, and the press shows only while inside.
    press({120, 120});
    drag({200, 200});
    EXPECT_FALSE(b->isPressed());
    drag({130, 130});
    EXPECT_TRUE(b->isPressed());
    drag({200, 200});
    // The press ends outside the frame, so the count stays at the 1 from the first click, although
    // the pointer had been back inside in between.
    release({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButtonItemTest, TheWholeFrameIsTheHitShape) {
    auto* b = button({false, false}, QRectF(10, 200, 300, 41));
    EXPECT_EQ(scene.itemAt(QPointF(300, 230), QTransform()), b) << "a transparent part of a row";
    press({300, 230});
    release({300, 230});
    EXPECT_EQ(clicks, 1);
    // Its plate matches its frame.
    move({20, 210});
    EXPECT_TRUE(b->feedback().plateShown());
    EXPECT_EQ(b->boundingRect(), QRectF(0, 0, 300, 41));
}

TEST_F(WidgetButtonItemTest, NoTrackerOrDisabledMeansNoHoverAndNoTarget) {
    WidgetEnvironment untracked = environment;
    untracked.widgetPointer = nullptr;
    auto* loose = new WidgetButtonItem({40, 40}, {true, false}, untracked, board);
    loose->setPos(20, 20);
    EXPECT_FALSE(loose->target());
    // (40, 40) lies inside the loose button, which covers 20 to 60 both ways, so only the missing
    // tracker keeps it from being hovered.
    move({40, 40});
    EXPECT_FALSE(loose->feedback().hovered());
    EXPECT_FALSE(loose->feedback().plateShown());

    auto* b = button({true, false});
    b->setEnabled(false);
    EXPECT_FALSE(b->target());
    move({120, 120});
    EXPECT_FALSE(b->feedback().hovered());
    press({120, 120});
    release({120, 120});
    EXPECT_EQ(clicks, 0);
    b->setEnabled(true);
    ASSERT_TRUE(b->target());
    move({121, 121});
    EXPECT_TRUE(b->feedback().hovered());

    // The button is hovered at this point: going inert drops the target and the hover without
    // another move, and even a direct click() does not reach onClick.
    b->setInert(true);
    EXPECT_FALSE(b->target());
    EXPECT_FALSE(b->feedback().hovered());
    b->click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetButtonItemTest, PlateReachFollowsTheTilesPadding) {
    // The reach is the padding up to 6, or 2 when none is set. Padding 12 gives 6, so the
    // rectangle starts at -6 with sides of 40 + 2 * 6 = 52.
    const std::pair<std::optional<double>, double> cases[] = {{12, 6}, {3, 3}, {std::nullopt, 2}};
    for (const auto& [padding, outset] : cases) {
        environment.widgetSizing = WidgetSizing(std::nullopt, padding, std::nullopt);
        auto* b = button({true, false});
        EXPECT_EQ(b->boundingRect(), QRectF(-outset, -outset, 40 + 2 * outset, 40 + 2 * outset));
        delete b;
    }
}

TEST_F(WidgetButtonItemTest, AHoveredGlyphButtonLeavesThePlateToItsGlyph) {
    auto* b = button({false, true}, QRectF(100, 100, 60, 60));
    auto* glyph = new WidgetGlyph(48, 64, QImage(), environment, b->content());
    EXPECT_DOUBLE_EQ(glyph->geometry().frame, 48.625);
    EXPECT_EQ(glyph->boundingRect(), QRectF(0, 0, 48.625, 48.625));
    EXPECT_FALSE(glyph->glyphSelected());
    move({130, 130});
    EXPECT_TRUE(b->feedback().hovered());
    EXPECT_FALSE(b->feedback().plateShown());
    EXPECT_TRUE(glyph->glyphSelected());
    move({300, 250});
    EXPECT_FALSE(glyph->glyphSelected());
    // The pointer was away and no move comes first, so the press itself has to select the glyph.
    press({130, 130});
    EXPECT_TRUE(glyph->glyphSelected()) << "pressed";
    release({130, 130});
}

}  // namespace
}  // namespace ovinta
