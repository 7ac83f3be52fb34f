// A kept drawing painted through the clip a partial repaint leaves (one rectangle or several, with
// or without a clip of the item's own) shows exactly what a whole paint shows there, and nothing
// outside it; a large one, blended by several threads, shows what one thread blends.
#include "panel/views/device_image.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

constexpr QSize targetSize(260, 200);
// The item at 2× with its origin on a fraction of a pixel, in a window at (3, 5).
const QTransform device = QTransform::fromTranslate(3.5, 5.25).scale(2, 2);

DeviceImage drawing() {
    DeviceImage image;
    image.render(device, QRectF(0, 0, 120, 90), [](QPainter& p) {
        QLinearGradient gradient(0, 0, 120, 90);
        gradient.setColorAt(0, QColor(20, 120, 200));
        gradient.setColorAt(1, QColor(240, 60, 30, 160));
        p.setBrush(gradient);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawRoundedRect(QRectF(1, 1, 118, 88), 12, 12);
        p.setBrush(QColor(250, 250, 250, 200));
        p.drawEllipse(QRectF(30, 10, 60, 70));
    });
    return image;
}

// The drawing painted into a transparent target whose engine clips to `clip` (empty: nothing),
// with the item's own clip `own` (in the item's coordinates) when it has one.
QImage painted(const DeviceImage& image, const QRegion& clip, std::optional<QRectF> own = std::nullopt) {
    QImage target(targetSize, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    target.paintEngine()->setSystemClip(clip);
    {
        QPainter p(&target);
        p.setTransform(device);
        if (own) p.setClipRect(*own);
        EXPECT_TRUE(image.paint(p));
    }
    target.paintEngine()->setSystemClip(QRegion());
    return target;
}

TEST(DeviceImageTest, APartialRepaintShowsWhatAWholePaintShowsThereAndNothingElse) {
    const DeviceImage image = drawing();
    const QImage whole = painted(image, QRegion());
    ASSERT_NE(whole.pixel(120, 100), 0u);
    const struct {
        const char* name;
        QRegion clip;
    } cases[] = {
        {"one rectangle", QRegion(40, 30, 120, 100)},
        {"two apart", QRegion(0, 0, 60, 210) + QRegion(150, 40, 80, 150)},
        {"one band with a gap", QRegion(10, 20, 50, 160) + QRegion(100, 20, 50, 160)},
        {"an L and a corner", QRegion(0, 0, 200, 40) + QRegion(0, 40, 40, 160) + QRegion(200, 150, 60, 50)},
    };
    const QRectF own(10, 5, 70, 60);
    const QRect ownPixels = device.mapRect(own).toAlignedRect();
    for (const auto& c : cases) {
        for (const bool clipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (clipped ? ", the item's own clip" : ""));
            const QImage part = painted(image, c.clip, clipped ? std::optional(own) : std::nullopt);
            // The item's own clip is anti-aliased at its fractional edges: only its inside is compared.
            const QRegion shown = clipped ? c.clip & ownPixels.adjusted(1, 1, -1, -1) : c.clip;
            const QRegion dark = clipped ? c.clip & ownPixels : c.clip;
            int differing = 0, outside = 0;
            for (int y = 0; y < targetSize.height(); ++y) {
                for (int x = 0; x < targetSize.width(); ++x) {
                    if (shown.contains(QPoint(x, y)))
                        differing += part.pixel(x, y) != whole.pixel(x, y);
                    else if (!dark.contains(QPoint(x, y)))
                        outside += part.pixel(x, y) != 0;
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(outside, 0);
        }
    }
}

// Large enough to be blended on the pool, over what a window holds already (opaque, or not).
TEST(DeviceImageTest, ALargeDrawingBlendedInBandsShowsWhatOneBlendShows) {
    const QSize size(1600, 1200);
    DeviceImage image;
    image.render(device, QRectF(0, 0, 760, 560), [](QPainter& p) {
        QLinearGradient gradient(0, 0, 0, 560);
        gradient.setColorAt(0, QColor(58, 60, 66, 170));
        gradient.setColorAt(1, QColor(240, 60, 30, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(QRectF(0, 0, 760, 560), 26, 26);
    });
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage under(size, format);
        {
            QPainter p(&under);
            QLinearGradient gradient(0, 0, size.width(), size.height());
            gradient.setColorAt(0, QColor(10, 200, 90, 255));
            gradient.setColorAt(1, QColor(200, 20, 220, format == QImage::Format_RGB32 ? 255 : 90));
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(under.rect(), gradient);
        }
        // One blend: a clip of the item's own that holds all of it keeps Qt's engine on this thread.
        const auto paint = [&](const QRegion& clip, bool oneBlend) {
            QImage target = under.copy();
            target.paintEngine()->setSystemClip(clip);
            {
                QPainter p(&target);
                p.setTransform(device);
                if (oneBlend) p.setClipRect(QRectF(-10, -10, 1000, 800));
                EXPECT_TRUE(image.paint(p));
            }
            target.paintEngine()->setSystemClip(QRegion());
            return target;
        };
        for (const QRegion& clip : {QRegion(), QRegion(0, 0, 1600, 600) + QRegion(100, 700, 1400, 400)}) {
            SCOPED_TRACE(testing::Message() << int(format) << " " << clip.rectCount() << " rectangles");
            const QImage banded = paint(clip, false), one = paint(clip, true);
            EXPECT_NE(banded, under);
            EXPECT_EQ(banded, one);
            if (!clip.isEmpty())
                for (const QPoint outside : {QPoint(50, 650), QPoint(1520, 1120), QPoint(50, 1120)})
                    EXPECT_EQ(banded.pixel(outside), under.pixel(outside));
        }
    }
}

}  // namespace
}  // namespace ovinta::test
