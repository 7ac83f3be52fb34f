// The sample picture the settings previews draw on: its size, the stretched wallpaper, the
// darkening at the top and the three centred lines.
#include "lid/lid_sample.h"

#include "panel/system_font.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Four quadrants of distinct colours.
QImage quadrants(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, QColor(255, 0, 0));
    p.fillRect(w, 0, w, h, QColor(0, 255, 0));
    p.fillRect(0, h, w, h, QColor(0, 0, 255));
    p.fillRect(w, h, w, h, QColor(255, 255, 0));
    return image;
}

TEST(LidSampleTest, IsAlwaysTheFullSizeWithTheWallpaperStretched) {
    for (const QSize wallpaper : {QSize(16, 10), QSize(100, 400), QSize(5000, 900)}) {
        const auto image = LidSample::makeImage(quadrants(wallpaper));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(2880, 1800));
        // Corners away from the text, below the darkest rows: each quadrant's colour, not cropped.
        struct Corner { int x, y; QRgb colour; };
        for (const Corner c : {Corner{10, 1790, qRgb(0, 0, 255)}, Corner{2870, 1790, qRgb(255, 255, 0)},
                               Corner{10, 10, qRgb(255, 0, 0)}, Corner{2870, 10, qRgb(0, 255, 0)}}) {
            const QColor seen = image->pixelColor(c.x, c.y);
            const QColor expected = QColor::fromRgb(c.colour);
            // The top is darkened; compare which channels are lit.
            EXPECT_EQ(seen.red() > 100, expected.red() > 100) << c.x << "," << c.y;
            EXPECT_EQ(seen.green() > 100, expected.green() > 100) << c.x << "," << c.y;
            EXPECT_EQ(seen.blue() > 100, expected.blue() > 100) << c.x << "," << c.y;
        }
    }
}

TEST(LidSampleTest, TheTopIsAbout23PercentDarkerThanTheBottom) {
    const auto image = LidSample::makeImage(filled(QSize(30, 20), QColor(200, 200, 200)));
    ASSERT_TRUE(image);
    const double top = image->pixelColor(20, 0).red();
    const double bottom = image->pixelColor(20, 1799).red();
    EXPECT_NEAR(bottom, 200, 1);
    EXPECT_NEAR(top / bottom, 0.77, 0.01);
}

// The ink extent of white text in a band of rows (image pixels) over a black ground: left,
// right and bottom.
struct Ink { int left, right, bottom; };
Ink inkIn(const QImage& image, int top, int bottom) {
    Ink ink{image.width(), -1, -1};
    for (int y = top; y < bottom; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(row[x]) > 127) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    }
    return ink;
}

TEST(LidSampleTest, EachLineIsCentredOnItsAdvanceAboveItsPoint) {
    const auto image = LidSample::makeImage(filled(QSize(8, 5), Qt::black));
    ASSERT_TRUE(image);
    // In the 1440 x 900 y-up space: the line's lower-left point is (x, y); its box is centred by
    // its advance, and the baseline lies one descent above the point.
    struct Line { QString text; double size; SystemFont::Weight weight; double y; };
    for (const Line l : {Line{QStringLiteral("Søndag 21. juni"), 43, SystemFont::Weight::medium, 723},
                         Line{QStringLiteral("9:41"), 208, SystemFont::Weight::semibold, 490},
                         Line{QStringLiteral("Ovinta"), 36, SystemFont::Weight::semibold, 65}}) {
        SCOPED_TRACE(l.text.toStdString());
        QImage device(1, 1, QImage::Format_ARGB32);
        const QFontMetricsF m(SystemFont::font(l.size, l.weight), &device);
        const double left = (1440 - m.horizontalAdvance(l.text)) / 2;
        const QRectF glyphs = m.tightBoundingRect(l.text);
        const double baseline = 900 - l.y - m.descent();
        const Ink ink = inkIn(*image, int(2 * (baseline + glyphs.top())) - 4, int(2 * (baseline + glyphs.bottom())) + 4);
        ASSERT_LT(ink.left, ink.right);
        EXPECT_NEAR((ink.left + ink.right) / 4.0, left + glyphs.center().x(), 2);
        EXPECT_NEAR(ink.bottom / 2.0, baseline + glyphs.bottom(), 2);
    }
}

TEST(LidSampleTest, NothingWithoutAWallpaperOrARenderer) {
    EXPECT_FALSE(LidSample::makeImage(QImage()));
    EXPECT_FALSE(LidSample::make(filled(QSize(4, 4), Qt::gray), nullptr));
}

}  // namespace
}  // namespace ovinta
