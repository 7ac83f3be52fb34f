/*
 * Builds the mip chain by repeated reduction, each level computed from the stored one before it.
 * The sizes are worked out first and fix how many reductions run, so the halving rule in sizes()
 * and in reduced() must stay the same.
 */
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
        // Odd sizes round down and a side that has reached 1 stays there: 5 x 2, then 2 x 1, then
        // 1 x 1.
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
    QImage result(ow, oh, QImage::Format_RGBA8888);
    // Per output row: the vertical taps over whole input rows first (contiguous, in sixteenths),
    // then the horizontal taps at the output's columns. Only columns whose taps reach past an edge
    // clamp.
    std::vector<std::uint16_t> column(std::size_t(w) * 4);
    // For w = 8 this is 3: x = 2 reads columns 2 to 6, while x = 3 would read column 8 and has to
    // clamp. Column 0 always clamps, as its taps start at -2.
    const int inner = w >= 5 ? (w - 3) / 2 + 1 : 0;  // x with 2x + 2 <= w - 1
    for (int y = 0; y < oh; ++y) {
        const uchar* source[5];
        for (int n = -2; n <= 2; ++n) source[n + 2] = level.constScanLine(std::clamp(2 * y + n, 0, h - 1));
        // The weights add up to 16, so a sum is at most 16 * 255 = 4080 and fits 16 bits. It stays
        // undivided so that rounding happens once, at the end.
        for (int i = 0; i < w * 4; ++i)
            column[i] = std::uint16_t(source[0][i] + 4 * source[1][i] + 6 * source[2][i] + 4 * source[3][i] +
                                      source[4][i]);
        uchar* out = result.scanLine(y);
        for (int x = 0; x < ow; ++x) {
            int sum[4] = {0, 0, 0, 0};
            if (x >= 1 && x < inner) {
                const std::uint16_t* p = column.data() + (2 * x - 2) * 4;
                for (int ch = 0; ch < 4; ++ch) sum[ch] = p[ch] + 4 * p[4 + ch] + 6 * p[8 + ch] + 4 * p[12 + ch] + p[16 + ch];
            } else {
                for (int m = -2; m <= 2; ++m) {
                    const std::uint16_t* p = column.data() + std::clamp(2 * x + m, 0, w - 1) * 4;
                    for (int ch = 0; ch < 4; ++ch) sum[ch] += taps[m + 2] * p[ch];
                }
            }
            // Both directions together weigh 256, so adding 128 before the shift rounds to
            // nearest. The largest sum, 65280, gives exactly 255.
            for (int ch = 0; ch < 4; ++ch) out[x * 4 + ch] = uchar((sum[ch] + 128) >> 8);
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
