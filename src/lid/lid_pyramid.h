#pragma once
// The mip chain of a still: each level the one above it blurred by the 5-tap binomial kernel
// [1, 4, 6, 4, 1] / 16 in both directions (edges clamped) and halved. A pure function of the
// image, so it may run on any thread; only the upload belongs to the renderer's thread.
#include <QImage>
#include <QSize>

#include <vector>

namespace ovinta {

struct LidPyramid {
    // RGBA8888, top row first; level n is max(1, w / 2^n) x max(1, h / 2^n), down to 1 x 1.
    std::vector<QImage> levels;

    // Empty for a null image. Pixel values are taken as they are (no colour-space decoding).
    static LidPyramid of(const QImage& image);
    static std::vector<QSize> sizes(QSize base);
    // The next level down from an RGBA8888 level.
    static QImage reduced(const QImage& level);
};

}  // namespace ovinta
