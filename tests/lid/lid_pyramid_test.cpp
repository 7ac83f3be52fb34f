// The Gaussian mip chain of a still, as a pure function of its pixels.
#include "lid/lid_pyramid.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(LidPyramidTest, LevelsHalveDownToOnePixel) {
    const auto sizes = LidPyramid::sizes(QSize(2880, 1800));
    // Each side halves and rounds down until both are 1. The width runs 2880, 1440, 720, 360, 180,
    // 90, 45, 22, 11, 5, 2, 1, which makes twelve levels; the height reaches 225 on its way, and
    // 225 / 2 gives 112.
    ASSERT_EQ(sizes.size(), 12u);
    EXPECT_EQ(sizes[1], QSize(1440, 900));
    EXPECT_EQ(sizes[4], QSize(180, 112));
    EXPECT_EQ(sizes[10], QSize(2, 1));
    EXPECT_EQ(sizes[11], QSize(1, 1));
    EXPECT_EQ(LidPyramid::sizes(QSize(1, 1)).size(), 1u);
    // A side that has reached 1 stays there while the other goes on halving.
    EXPECT_EQ(LidPyramid::sizes(QSize(5, 1)), (std::vector<QSize>{{5, 1}, {2, 1}, {1, 1}}));
    EXPECT_TRUE(LidPyramid::sizes(QSize()).empty());
    EXPECT_TRUE(LidPyramid::of(QImage()).levels.empty());

    QImage small(7, 3, QImage::Format_ARGB32);
    small.fill(Qt::red);
    const LidPyramid pyramid = LidPyramid::of(small);
    ASSERT_EQ(pyramid.levels.size(), 3u);
    for (const QImage& level : pyramid.levels) {
        EXPECT_EQ(level.format(), QImage::Format_RGBA8888);
        EXPECT_EQ(level.pixel(0, 0), qRgb(255, 0, 0));  // a flat picture stays flat
    }
}

TEST(LidPyramidTest, ImpulseSpreadsByTheBinomialWeights) {
    QImage image(16, 16, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    image.setPixelColor(8, 8, QColor(255, 255, 255, 255));
    const QImage level = LidPyramid::reduced(image);
    ASSERT_EQ(level.size(), QSize(8, 8));
    const int w[5] = {1, 4, 6, 4, 1};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Pixel x of the half level is centred on source column 2x, so dx is the tap that
            // lands on the impulse. Offsets are even, so x = 3, 4, 5 get the weights 1, 6, 1 and
            // the rest get 0.
            const int dx = 8 - 2 * x;
            const int dy = 8 - 2 * y;
            const int weight = (std::abs(dx) <= 2 && std::abs(dy) <= 2) ? w[dx + 2] * w[dy + 2] : 0;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Adding 128 before the division by 256 rounds to nearest. At the centre 255 * 36 +
            // 128 = 9308, which gives 36.
            EXPECT_EQ(level.constScanLine(y)[x * 4 + 3], (255 * weight + 128) / 256);
        }
    }
    EXPECT_EQ(level.constScanLine(4)[4 * 4], 36);
}

TEST(LidPyramidTest, EdgesAreClamped) {
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(Qt::black);
    for (int y = 0; y < 4; ++y) image.setPixelColor(0, y, Qt::white);
    // Column 0 of the half level sees taps at -2, -1 (clamped to 0), 0, 1, 2: (1 + 4 + 6) / 16.
    const QImage level = LidPyramid::reduced(image);
    // The white column is the same in each row, so the vertical weights add up to their full 16:
    // 255 * 176 + 128 = 45008, which gives 175.
    EXPECT_EQ(qRed(level.pixel(0, 0)), (255 * 11 * 16 + 128) / 256);
    EXPECT_EQ(qRed(level.pixel(1, 1)), (255 * 16 + 128) / 256);  // one tap of 16 reaches column 0
}

}  // namespace
}  // namespace ovinta
