#pragma once
// The shared renderer, which these tests need (they fail without a GL context), a synthetic
// picture to draw from, and readers of the premultiplied frames it returns.
#include "lid/lid_renderer.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace ovinta::test {

// Channels of a premultiplied RGBA8888 frame.
inline std::array<int, 4> rgba(const QImage& frame, int x, int y) {
    const uchar* p = frame.constScanLine(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A picture with detail in every direction: gradients, a checker of blocks, a disc and a bar.
inline QImage samplePicture(QSize size) {
    QImage image(size, QImage::Format_RGBA8888);
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const bool block = ((x * 8 / w) + (y * 5 / h)) % 2 == 0;
            row[x * 4 + 0] = uchar(40 + 200 * x / std::max(1, w - 1));
            row[x * 4 + 1] = uchar(30 + 190 * y / std::max(1, h - 1));
            row[x * 4 + 2] = uchar(block ? 200 : 70);
            row[x * 4 + 3] = 255;
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 200));
    painter.drawEllipse(QRectF(w * 0.55, h * 0.2, h * 0.45, h * 0.45));
    painter.setBrush(QColor(20, 20, 30));
    painter.drawRect(QRectF(w * 0.1, h * 0.62, w * 0.35, h * 0.12));
    return image;
}

class LidGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = LidRenderer::shared();
        ASSERT_NE(renderer, nullptr) << "no GL context: these tests need the X server of scripts/test";
    }

    QImage frame(const LidEffect& effect, double amount, const LidTexture* image, QSize size = QSize(160, 100)) {
        QImage result = renderer->renderImage(size, image, effect, amount);
        EXPECT_FALSE(result.isNull());
        return result;
    }

    static LidEffect effectOf(LidStyle style) { return LidEffect{style, defaults(style)}; }

    static QString screenshotFolder() {
        QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
        dir.mkpath(QStringLiteral("screenshots/lid"));
        return dir.absoluteFilePath(QStringLiteral("screenshots/lid"));
    }

    LidRenderer* renderer = nullptr;
};

}  // namespace ovinta::test
