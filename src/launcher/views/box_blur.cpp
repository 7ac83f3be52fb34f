/*
 * Blurs an image by drawing it into a larger transparent one and running a box average along the
 * rows and columns three times. Sigma sets the half width of the box, and from that the margin, so
 * boxBlurMargin() and boxBlurred() agree on the size.
 */
#include "launcher/views/box_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ovinta {

namespace {

// Three passes of a box 2h + 1 wide have the variance 3((2h + 1)² − 1) / 12.
int halfWidthFor(double sigma) { return std::max(0, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2))); }

// One box pass over a line of premultiplied pixels, `count` long at `stride`, edges clear.
void boxLine(QRgb* line, int count, int stride, int half, std::vector<QRgb>& scratch) {
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i) scratch[size_t(i)] = line[i * stride];
    const int width = 2 * half + 1;
    int a = 0, r = 0, g = 0, b = 0;
    // Pixels beyond the ends add nothing, yet the sum is still divided by the full width, so edges
    // fade out.
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= count) return;
        const QRgb c = scratch[size_t(i)];
        a += sign * qAlpha(c), r += sign * qRed(c), g += sign * qGreen(c), b += sign * qBlue(c);
    };
    // Primes the window one pixel short, as the loop adds i + half before it writes. With half 1,
    // pixel 0 becomes (0 + s0 + s1) / 3.
    for (int i = -half; i < half; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
        add(i + half, 1);
        line[i * stride] = qRgba(r / width, g / width, b / width, a / width);
        add(i - half, -1);
    }
}

}  // namespace

int boxBlurMargin(double sigma) { return sigma > 0 ? 3 * (halfWidthFor(sigma) + 1) : 0; }

QImage boxBlurred(const QImage& image, double sigma) {
    const int margin = boxBlurMargin(sigma);
    QImage out(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        // The margin is in pixels but the painter works in logical units: at ratio 2 a margin of 9
        // is drawn at 4.5.
        p.drawImage(QPointF(margin / image.devicePixelRatio(), margin / image.devicePixelRatio()), image);
    }
    const int half = halfWidthFor(sigma);
    // A small sigma such as 0.5 rounds to half width 0: the image stays sharp but keeps its margin
    // of 3.
    if (!(sigma > 0) || half == 0) return out;
    auto* bits = reinterpret_cast<QRgb*>(out.bits());
    const int w = out.width(), h = out.height(), stride = int(out.bytesPerLine() / 4);
    std::vector<QRgb> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxLine(bits + y * stride, w, 1, half, scratch);
        for (int x = 0; x < w; ++x) boxLine(bits + x, h, stride, half, scratch);
    }
    return out;
}

}  // namespace ovinta
