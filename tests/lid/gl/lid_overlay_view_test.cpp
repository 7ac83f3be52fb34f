// The overlay's window: where it goes, what kind of window it is, and its still.
#include "lid/views/lid_canvas.h"
#include "lid/views/lid_overlay_view.h"
#include "lid_gl_fixture.h"
#include "support/virtual_runtime.h"

#include <QCoreApplication>

namespace ovinta::test {
namespace {

// Inherits the check for a renderer, so each test here stops in SetUp when there is no GL context.
class LidOverlayViewTest : public LidGlTest {
protected:
    VirtualRuntime runtime;
};

TEST_F(LidOverlayViewTest, AFramelessClickThroughWindowOverTheScreen) {
    // The function given here places the window: it shifts the screen's frame (0, 0, 160, 100) by
    // (10, 20), which is the geometry expected below.
    LidOverlayView view(runtime.executor, [](const QRectF& r) { return r.translated(10, 20); });
    ScreenInfo screen;
    screen.displayID = 1;
    screen.frame = QRectF(0, 0, 160, 100);
    QImage still(160, 100, QImage::Format_RGBA8888);
    still.fill(Qt::darkCyan);
    const LidPyramid pyramid = LidPyramid::of(still);
    std::vector<double> told;
    EXPECT_TRUE(view.show(screen, &pyramid, LidEffect{LidStyle::blur, defaults(LidStyle::blur)}, 0.03,
                          [&](double s) { told.push_back(s); }));
    EXPECT_EQ(view.windowTitle(), "Ovinta · Lokk");
    EXPECT_EQ(view.geometry(), QRect(10, 20, 160, 100));
    const auto flags = view.windowFlags();
    // Together these keep the overlay above other windows without taking the focus or the pointer
    // from them.
    for (auto f : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus,
                   Qt::WindowTransparentForInput})
        EXPECT_TRUE(flags.testFlag(f)) << f;
    EXPECT_TRUE(view.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(view.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(view.isVisible());

    view.setAmount(0.5);
    EXPECT_EQ(view.amount(), 0.5);
    // The order matters: a frame is requested, painted, and then Qt's events and the runtime's
    // pending work are run before the callback is counted. One draw must report exactly one
    // presentation.
    view.draw();
    view.repaint();
    QCoreApplication::processEvents();
    runtime.runUntilIdle();
    EXPECT_TRUE(view.presented());
    EXPECT_EQ(told.size(), 1u);

    // Without a pyramid show returns false, even though the screen is the same one that worked
    // above.
    LidOverlayView live(runtime.executor, {});
    EXPECT_FALSE(live.show(screen, nullptr, LidEffect{}, 0.03, {})) << "no still, none taken up";
}

}  // namespace
}  // namespace ovinta::test
