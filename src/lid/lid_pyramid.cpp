#include "lid/lid_pyramid.h"

#include <algorithm>
#include <cstdint>

namespace ovinta {

namespace {

constexpr int taps[5] = {1, 4, 6, 4, 1};

}  // namespace

std::vector<QSize> LidPyramid::sizes(QSize base) {
    std::vector<QSize> result;
    if (base.isEmpty()) return result;
    QSize size = base;
    result.push_back(size);
    while (size.width() > 1 || size.height() > 1) {
        size = QSize(std::max(1, size.width() / 2), std::max(1, size.height() / 2));
        result.push_back(size);
    }
    return result;
}

QImage LidPyramid::reduced(const QImage& level) {
    const int w = level.width();
    const int h = level.height();
    const int ow = std::max(1, w / 2);
    const int oh = std::max(1, h / 2);
    // Horizontal pass at the output's columns over every input row, in sixteenths.
    std::vector<std::uint16_t> rows(std::size_t(ow) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uchar* in = level.constScanLine(y);
        std::uint16_t* out = rows.data() + std::size_t(y) * ow * 4;
        for (int x = 0; x < ow; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int m = -2; m <= 2; ++m) {
                const uchar* p = in + std::clamp(2 * x + m, 0, w - 1) * 4;
                const int weight = taps[m + 2];
                for (int ch = 0; ch < 4; ++ch) sum[ch] += weight * p[ch];
            }
            for (int ch = 0; ch < 4; ++ch) out[x * 4 + ch] = std::uint16_t(sum[ch]);
        }
    }
    QImage result(ow, oh, QImage::Format_RGBA8888);
    for (int y = 0; y < oh; ++y) {
        uchar* out = result.scanLine(y);
        const std::uint16_t* source[5];
        for (int n = -2; n <= 2; ++n)
            source[n + 2] = rows.data() + std::size_t(std::clamp(2 * y + n, 0, h - 1)) * ow * 4;
        for (int i = 0; i < ow * 4; ++i) {
            int sum = 0;
            for (int n = 0; n < 5; ++n) sum += taps[n] * source[n][i];
            out[i] = uchar((sum + 128) >> 8);
        }
    }
    return result;
}

LidPyramid LidPyramid::of(const QImage& image) {
    LidPyramid pyramid;
    if (image.isNull()) return pyramid;
    QImage level = image.convertToFormat(QImage::Format_RGBA8888);
    const auto count = sizes(level.size()).size();
    pyramid.levels.reserve(count);
    pyramid.levels.push_back(level);
    while (pyramid.levels.size() < count) pyramid.levels.push_back(reduced(pyramid.levels.back()));
    return pyramid;
}

}  // namespace ovinta
