/*
 * Paints the preview's backdrops into small images and checks single pixels, along with the grid
 * positions, the pattern names and the loading of the picture. The drawing tests go through
 * drawn(), which supplies an opaque black image, so black means that nothing was painted there.
 * load() supplies an optional picture and paintPicture() accepts an empty one, which is how a
 * missing resource ends in the gradient.
 */
#include "appearance/views/preview_backdrop.h"

#include "platform/sim/sim_bundle.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

QImage drawn(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter);
    return image;
}

TEST(PreviewBackdropTest, GridLinesStartAtZeroAndStayBelowTheExtent) {
    struct Case {
        double extent;
        std::vector<double> lines;
    };
    const Case cases[] = {{40, {0, 16, 32}}, {32, {0, 16}}, {16.5, {0, 16}}, {1, {0}}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent);
        EXPECT_EQ(PreviewBackdrop::gridLines(c.extent), c.lines);
    }
}

// Matching is case-sensitive, and text that does not match gives no value instead of a default
// pattern.
TEST(PreviewBackdropTest, PatternsAreReadOnlyFromTheirExactText) {
    EXPECT_EQ(fromRaw<PreviewPattern>(u"Silke"), PreviewPattern::silk);
    EXPECT_EQ(fromRaw<PreviewPattern>(u"Rutenett for glass"), PreviewPattern::lines);
    EXPECT_EQ(fromRaw<PreviewPattern>(u"silke"), std::nullopt);
    EXPECT_EQ(fromRaw<PreviewPattern>(u"MØRK BAKGRUNN"), std::nullopt);
}

TEST(PreviewBackdropTest, PlainGroundsAreTheirGreyLevels) {
    struct Case {
        PreviewPattern pattern;
        int level;
    };
    for (const Case c : {Case{PreviewPattern::light, 232}, Case{PreviewPattern::dark, 26}}) {
        QImage image = drawn({8, 8}, [&](QPainter& p) { PreviewBackdrop::paint(p, QRectF(0, 0, 8, 8), c.pattern); });
        const QColor pixel = image.pixelColor(4, 4);
        EXPECT_NEAR(pixel.red(), c.level, 1);
        EXPECT_EQ(pixel.red(), pixel.green());
        EXPECT_EQ(pixel.green(), pixel.blue());
    }
}

TEST(PreviewBackdropTest, TheGlassGridIsWhiteLinesOnIndigoInsideItsRect) {
    QImage image = drawn({60, 40}, [](QPainter& p) {
        PreviewBackdrop::paint(p, QRectF(10, 0, 40, 40), PreviewPattern::lines);
    });
    // The rect starts at x = 10, so the offsets 8 and 16 are counted from its edge and not from
    // the image's. Offset 8 lies midway between two lines, and y = 8 keeps clear of the horizontal
    // ones.
    const QColor between = image.pixelColor(10 + 8, 8);
    EXPECT_GT(between.blue(), between.red() + 60);  // indigo
    const QColor onLine = image.pixelColor(10 + 16, 8);
    EXPECT_GT(onLine.red(), between.red() + 60);  // whitened by the line
    EXPECT_EQ(image.pixelColor(5, 8), QColor(Qt::black));  // outside the rect nothing is drawn
    EXPECT_EQ(image.pixelColor(55, 8), QColor(Qt::black));
}

TEST(PreviewBackdropTest, ThePictureFillsCentredAndClipped) {
    // A picture red on its left half and blue on its right, drawn into a frame three times as
    // wide as it is high: it is scaled to the width, so only its middle band shows.
    QImage picture(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.setPixelColor(x, y, x < 10 ? QColor(Qt::red) : QColor(Qt::blue));
    // The 20-pixel picture is scaled by 4.5 to 90 × 90 and centred on a frame 30 high, so 30 rows
    // are cut off above and below. The colours meet at x = 45. The points at y = 5 and y = 45 lie
    // outside the frame and show whether the surplus is clipped.
    QImage image = drawn({90, 50}, [&](QPainter& p) {
        PreviewBackdrop::paintPicture(p, QRectF(0, 10, 90, 30), picture);
    });
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(80, 25), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(80, 45), QColor(Qt::black));
}

TEST(PreviewBackdropTest, WithoutThePictureSilkIsTheAccentGradient) {
    // The empty picture stands for one that could not be loaded. The gradient runs from a lighter
    // top to a clearly blue bottom.
    QImage image = drawn({20, 40}, [](QPainter& p) { PreviewBackdrop::paintPicture(p, QRectF(0, 0, 20, 40), {}); });
    const QColor top = image.pixelColor(10, 1), bottom = image.pixelColor(10, 38);
    EXPECT_GT(bottom.blue(), bottom.red() + 150);
    EXPECT_GT(top.lightness(), bottom.lightness());
}

TEST(PreviewBackdropTest, ThePictureComesFromTheBundleOrNotAtAll) {
    SimBundle bundle;
    // A missing bundle, a bundle without the resource and a file that does not decode all give an
    // empty result, so a caller has one case to handle.
    EXPECT_FALSE(PreviewBackdrop::load(nullptr));
    EXPECT_FALSE(PreviewBackdrop::load(&bundle));

    QTemporaryDir dir;
    const QString broken = dir.filePath("Silke.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    bundle.addResource("Silke", "png", broken);
    EXPECT_FALSE(PreviewBackdrop::load(&bundle));

    // The broken entry is removed first, so the picture can come only from the name under
    // backdrop/. This step reads the real file from the source tree, which must be present when
    // the test runs.
    bundle.removeResource("Silke", "png");
    bundle.addResource("backdrop/Silke", "png", QStringLiteral(OVINTA_SOURCE_DIR "/resources/backdrop/Silke.png"));
    auto picture = PreviewBackdrop::load(&bundle);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isNull());
}

}  // namespace
}  // namespace ovinta
