// The canvas draws on request, paints the frame read back, and tells when it was shown.
#include "lid/views/lid_canvas.h"
#include "lid_gl_fixture.h"
#include "support/virtual_runtime.h"

#include <QCoreApplication>
#include <QPainter>

namespace ovinta::test {
namespace {

class LidCanvasTest : public LidGlTest {
protected:
    void paint(LidCanvas& canvas) {
        canvas.repaint();
        QCoreApplication::processEvents();
        runtime.runUntilIdle();
    }

    VirtualRuntime runtime;
};

TEST_F(LidCanvasTest, DrawnFrameIsPaintedAndTold) {
    LidCanvas canvas(runtime.executor);
    EXPECT_FALSE(canvas.testAttribute(Qt::WA_OpaquePaintEvent));
    canvas.resize(160, 100);
    canvas.show();
    std::vector<double> told;
    canvas.onPresented = [&](double seconds) { told.push_back(seconds); };
    paint(canvas);
    EXPECT_FALSE(canvas.presented);  // nothing is drawn until asked
    EXPECT_TRUE(told.empty());

    canvas.effect.style = LidStyle::shade;
    canvas.amount = 1;
    canvas.draw();
    paint(canvas);
    EXPECT_TRUE(canvas.presented);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_DOUBLE_EQ(told[0], std::chrono::duration<double>(runtime.now().time_since_epoch()).count());

    // Fully dimmed shadow: the canvas shows opaque black.
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 50), QColor(0, 0, 0));
    paint(canvas);
    EXPECT_EQ(told.size(), 1u);  // a repaint of the same frame is no new frame
}

TEST_F(LidCanvasTest, RenderedOverAPictureTheShadowKeepsWhatLiesBehind) {
    LidCanvas canvas(runtime.executor);
    canvas.resize(160, 100);
    canvas.show();
    canvas.effect = LidEffect{LidStyle::shade, defaults(LidStyle::shade)};
    canvas.amount = 0.25;
    canvas.draw();
    paint(canvas);
    // As a screenshot of the desktop renders the overlay over the desktop's own picture.
    QImage desktop(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    desktop.fill(QColor(40, 160, 90));
    QPainter p(&desktop);
    canvas.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    for (const QPoint at : {QPoint(80, 5), QPoint(80, 95)}) {
        const QColor seen = desktop.pixelColor(at);
        EXPECT_EQ(seen.alpha(), 255) << at.y();
        EXPECT_GT(seen.green(), seen.red()) << "the desktop still shows at " << at.y();
    }
}

TEST_F(LidCanvasTest, EmptyCanvasDrawsAndTellsNothing) {
    LidCanvas canvas(runtime.executor);
    canvas.resize(0, 100);
    canvas.show();
    bool told = false;
    canvas.onPresented = [&](double) { told = true; };
    canvas.draw();
    paint(canvas);
    EXPECT_FALSE(canvas.presented);
    EXPECT_FALSE(told);
}

}  // namespace
}  // namespace ovinta::test
