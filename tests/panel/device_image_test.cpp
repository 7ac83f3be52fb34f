// A kept drawing painted through the clip a partial repaint leaves (one rectangle or several, with
// or without a clip of the item's own) shows exactly what a whole paint shows there, and nothing
// outside it; a large one, blended by several threads, shows what one thread blends; a run of
// several, blended in bands, shows what painting them one after another shows.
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

// A panel's translucent surface, large enough to be blended on the pool.
DeviceImage surface() {
    DeviceImage image;
    image.render(device, QRectF(0, 0, 760, 560), [](QPainter& p) {
        QLinearGradient gradient(0, 0, 0, 560);
        gradient.setColorAt(0, QColor(58, 60, 66, 170));
        gradient.setColorAt(1, QColor(240, 60, 30, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(QRectF(0, 0, 760, 560), 26, 26);
    });
    return image;
}

// Over what a window holds already (opaque, or not).
TEST(DeviceImageTest, ALargeDrawingBlendedInBandsShowsWhatOneBlendShows) {
    const QSize size(1600, 1200);
    const DeviceImage image = surface();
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

// A surface with a row of parts over it that overlap each other, some at less than full opacity,
// each placed by a transform of its own: added to one run, blended in bands on the pool or on this
// thread, they show what painting them in turn shows, inside a partial repaint's clip and out.
TEST(DeviceImageTest, ARunShowsWhatItsDrawingsPaintedInTurnShow) {
    const QSize size(1600, 1200);
    struct Part {
        QTransform device;
        DeviceImage image;
        double opacity;
    };
    std::vector<Part> parts{{device, surface(), 1}};
    for (int i = 0; i < 12; ++i) {
        // 120 × 90 points apart by 61.25 across and 40 down: each overlaps the next.
        const QTransform at = QTransform::fromTranslate(3.5 + 122.5 * (i % 6), 5.25 + 80 * i).scale(2, 2);
        parts.push_back({at, drawing(), i % 3 == 1 ? 0.6 : 1});
        ASSERT_TRUE(parts.back().image.fits(at));
    }
    const DeviceImage other = drawing();
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage under(size, format);
        under.fill(format == QImage::Format_RGB32 ? QColor(10, 200, 90) : QColor(200, 20, 220, 90));
        for (const QRegion& clip : {QRegion(), QRegion(0, 0, 1600, 500) + QRegion(300, 640, 900, 420)}) {
            SCOPED_TRACE(testing::Message() << int(format) << " " << clip.rectCount() << " rectangles");
            // Each part painted through its own transform, then as one run, on the pool or (a clip of
            // the painter's own holding all) on this thread.
            const auto paint = [&](int how) {
                QImage target = under.copy();
                target.paintEngine()->setSystemClip(clip);
                {
                    QPainter p(&target);
                    if (how == 2) p.setClipRect(target.rect());
                    if (how == 0) {
                        for (const Part& part : parts) {
                            p.setTransform(part.device);
                            p.setOpacity(part.opacity);
                            EXPECT_TRUE(part.image.paint(p));
                        }
                    } else {
                        DeviceImage::Run run(p);
                        for (const Part& part : parts) EXPECT_TRUE(run.add(part.image, part.device, part.opacity));
                        run.draw();
                    }
                }
                target.paintEngine()->setSystemClip(QRegion());
                return target;
            };
            const QImage inTurn = paint(0), banded = paint(1), oneThread = paint(2);
            EXPECT_NE(inTurn, under);
            EXPECT_EQ(banded, inTurn);
            EXPECT_EQ(oneThread, inTurn);
        }
    }
    // A drawing rendered for another scale joins no run.
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    DeviceImage::Run run(p);
    EXPECT_FALSE(run.add(other, QTransform::fromScale(3, 3), 1));
    run.draw();
    p.end();
    EXPECT_EQ(target.pixel(100, 100), 0u);
}

}  // namespace
}  // namespace ovinta::test
