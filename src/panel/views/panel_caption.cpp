/*
 * Lays a text out in its box, then draws it from kept images. The constructor and set() call
 * layOut(), which fills the font, shown text, glyph runs and bounds, or copies them from a
 * program-wide cache. Painting and preparing go through ensureShown(), which first has
 * ensureLayer() make the halo and shadow when there are any and then draws the glyphs over them.
 * renderLayer() makes that layer by growing the glyphs' own coverage. Under a transform that no
 * image can be kept for, paint() strokes the outlines directly instead.
 */
#include "panel/views/panel_caption.h"

#include "panel/system_font.h"
#include "runtime/checked_cast.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ovinta {

namespace {

// Low enough that the largest gain in grown(), 32 * 255 = 8160, still leaves it below zero, and
// high enough that adding the lowest gain, just above -255, stays within 16 bits.
constexpr std::int16_t uncovered = -16000;

// The glyphs' coverage (0-255, `uncovered` where none) grown by `radius` device pixels: at every
// pixel the best, over its neighbours q, of coverage(q) + (radius - |q|) * 255 (an edge's
// anti-aliasing carried outwards with it), clamped. What a round pen of twice the radius strokes
// around the outlines, with the inside filled.
std::vector<std::uint8_t> grown(const std::vector<std::int16_t>& mask, int width, int height, double radius) {
    // The upper limit keeps the 16-bit sums in range: 255 + 32 * 255 = 8415.
    radius = std::clamp(radius, 0.0, 32.0);
    // One pixel beyond the radius still counts, for the anti-aliased edge. A radius of 2.5 gives a
    // reach of 4.
    const int reach = checkedCast<int>(std::ceil(radius + 1));
    // Margins of nothing around the mask, so that every neighbour is one offset in one array.
    const int stride = width + 2 * reach;
    std::vector<std::int16_t> padded(std::size_t(stride) * std::size_t(height + 2 * reach), uncovered);
    for (int y = 0; y < height; ++y)
        std::copy_n(mask.data() + std::size_t(y) * std::size_t(width), width,
                    padded.data() + std::size_t(y + reach) * std::size_t(stride) + std::size_t(reach));
    std::vector<std::int16_t> best(padded.size(), uncovered);
    const auto n = std::ptrdiff_t(padded.size());
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const double distance = std::sqrt(double(dx * dx + dy * dy));
            if (distance >= radius + 1) continue;
            // With radius 2.5, a fully covered pixel 3 away has a gain of -128 and leaves 255 -
            // 128 = 127, a half-covered edge.
            const auto gain = std::int16_t(std::lround((radius - distance) * 255));
            const std::ptrdiff_t offset = std::ptrdiff_t(dy) * stride + dx;
            const std::int16_t* __restrict from = padded.data();
            std::int16_t* __restrict to = best.data();
            // The limits keep both i and i + offset inside the array. Near the ends of a padded
            // row an offset can run into the next row, but that changes only margin pixels, which
            // are never copied out.
            for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -offset), end = std::min(n, n - offset); i < end; ++i)
                to[i] = std::max(to[i], std::int16_t(from[i + offset] + gain));
        }
    }
    std::vector<std::uint8_t> out(mask.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t(
                std::clamp<int>(best[std::size_t(y + reach) * std::size_t(stride) + std::size_t(x + reach)], 0, 255));
    return out;
}

// A premultiplied pixel at `a`/255 of its strength.
QRgb scaled(QRgb pixel, unsigned a) {
    // Two channels are multiplied in one word, each with 16 bits of room, so `a` must not exceed
    // 255. Adding the product's high byte and a half before dropping the low byte divides by 255
    // with rounding: 200 at 128 gives 25600 + 100 + 128, and 100 after the shift.
    unsigned rb = (pixel & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    unsigned ag = ((pixel >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return ag | rb;
}

// The premultiplied colour at every coverage.
std::array<QRgb, 256> ramp(const QColor& colour) {
    std::array<QRgb, 256> out{};
    const QRgb full = qPremultiply(colour.rgba());
    for (unsigned c = 0; c < 256; ++c) out[c] = scaled(full, c);
    return out;
}

// Lay-outs by text, font, box and margins, program-wide: the next panel's captions are the same.
struct Layout {
    QFont font;
    QString shown;
    QPointF baseline;
    QPointF runOrigin;
    QList<QGlyphRun> runs;
    QRectF bounds;
};
QCache<QByteArray, Layout>& layouts() {
    // The cache object is never deleted, only emptied, so no static destructor runs on it. Each
    // entry has the default cost of 1, which makes the limit 4096 layouts.
    static QCache<QByteArray, Layout>* cache = [] {
        auto* c = new QCache<QByteArray, Layout>(4096);
        // Glyph runs hold fonts: gone with the application, not after it.
        qAddPostRoutine([] { layouts().clear(); });
        return c;
    }();
    return *cache;
}

// Used for both the rendered and the stroked shadow, so that the two ways of drawing have the same
// strength.
QColor shadowPen(const QColor& shadow) {
    QColor s = shadow;
    s.setAlphaF(s.alphaF() * 0.5f);
    return s;
}

}  // namespace

// Captions already laid out hold their own copies and are not affected.
void PanelCaption::forgetLayouts() { layouts().clear(); }

PanelCaption::PanelCaption(PanelText text, const QRectF& box) : text_(std::move(text)), box_(box) { layOut(); }

void PanelCaption::set(PanelText text, const QRectF& box) {
    if (text == text_ && box == box_) return;
    const QFont font = font_;
    const QString shown = shown_;
    const QPointF baseline = baseline_;
    const PanelText before = text_;
    text_ = std::move(text);
    box_ = box;
    layOut();
    // The run origin, runs and bounds follow from the values compared here, so they need no
    // comparison of their own. The text colour is left out because the layer holds no glyphs in
    // their colour.
    const bool sameLayer = font == font_ && shown == shown_ && baseline == baseline_ && before.halo == text_.halo &&
                           before.haloRadius == text_.haloRadius && before.shadow == text_.shadow;
    if (!sameLayer) layer_.clear();
    // Always dropped, since the colour may be what changed, and fits() is asked only about the
    // transform.
    shownImage_.clear();
}

// The results are cleared first, so that a text or box with nothing to show leaves the caption
// empty.
void PanelCaption::layOut() {
    shown_.clear();
    runs_.clear();
    bounds_ = QRectF();
    if (text_.text.isEmpty() || box_.width() <= 0) return;
    // Shadow and halo count only as far as they widen the bounds, so captions that differ just in
    // their visible shadow colour share a layout. The box is included with its position, because
    // the baseline is stored in absolute coordinates.
    DeviceImage::Key key("layout");
    key << text_.text << text_.font.key() << int(text_.alignment) << text_.minimumScale << box_
        << (text_.shadow.alpha() > 0) << (text_.halo.alpha() > 0 ? text_.haloRadius : 0.0);
    if (const Layout* known = layouts().object(key.bytes())) {
        font_ = known->font;
        shown_ = known->shown;
        baseline_ = known->baseline;
        runOrigin_ = known->runOrigin;
        runs_ = known->runs;
        bounds_ = known->bounds;
        return;
    }
    font_ = text_.fittedFont(box_.width());
    // Elided after the font is chosen, because the cut depends on the widths in the shrunk font.
    shown_ = SystemFont::fitted(font_, text_.text, box_.width());
    if (shown_.isEmpty()) return;
    const QFontMetricsF m(font_);
    const double w = m.horizontalAdvance(shown_);
    double x = box_.left();
    if (text_.alignment & Qt::AlignHCenter) x = box_.center().x() - w / 2;
    else if (text_.alignment & Qt::AlignRight) x = box_.right() - w;
    // Centres the ascent and descent together on the box: with the centre at 20, an ascent of 12
    // and a descent of 4, the baseline is at 24 and the text spans 12 to 28.
    baseline_ = QPointF(x, box_.center().y() + (m.ascent() - m.descent()) / 2);

    QTextLayout layout(shown_, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    // The line is given no width, so endLayout() is what fills it with the whole text. The ascent
    // and the glyph runs can be read only after it.
    layout.endLayout();
    // Glyph runs are positioned from the top of the line, not from its baseline.
    runOrigin_ = baseline_ - QPointF(0, line.ascent());
    runs_ = layout.glyphRuns();

    // Some glyphs reach past their advance or the font's ascent and descent, so the runs' own
    // rectangles are added.
    QRectF ink(baseline_.x(), baseline_.y() - m.ascent(), w, m.ascent() + m.descent());
    for (const auto& run : runs_) ink |= run.boundingRect().translated(runOrigin_);
    // Halo and shadow both grow from the glyphs, so the larger radius is enough, not their sum: a
    // shadow of 1.25 and a halo of 2 need 2.
    double margin = 0;
    if (text_.shadow.alpha() > 0) margin = shadowRadius;
    if (text_.halo.alpha() > 0 && text_.haloRadius > 0) margin = std::max(margin, text_.haloRadius);
    // One point more for the anti-aliased edges.
    bounds_ = ink.adjusted(-margin - 1, -margin - 1, margin + 1, margin + 1);
    // The cache owns the new entry and may evict it at any time; the members keep their own
    // copies.
    layouts().insert(key.bytes(), new Layout{font_, shown_, baseline_, runOrigin_, runs_, bounds_});
}

bool PanelCaption::hasLayer() const {
    return !shown_.isEmpty() && (text_.shadow.alpha() > 0 || (text_.halo.alpha() > 0 && text_.haloRadius > 0));
}

void PanelCaption::prepare(const QTransform& device) {
    if (!isPreparedFor(device)) ensureShown(device);
}

// A transform that cannot keep an image counts as prepared, because paint() then strokes directly
// and nothing could be rendered ahead.
bool PanelCaption::isPreparedFor(const QTransform& device) const {
    return shown_.isEmpty() || !DeviceImage::keepable(device) || shownImage_.fits(device);
}

// The glyphs as placed, with their halo and shadow: what both kept images are drawn from.
DeviceImage::Key PanelCaption::placedKey(const char* kind) const {
    DeviceImage::Key key(kind);
    key << shown_ << font_.key() << text_.halo << text_.haloRadius << text_.shadow << runOrigin_ << bounds_;
    return key;
}

// Rendered for this scale unless it is already, or the same text was, anywhere.
void PanelCaption::ensureLayer(const QTransform& device) {
    if (layer_.fits(device)) return;
    layer_.ensure(placedKey("caption"), device, [&] { renderLayer(device); });
}

void PanelCaption::ensureShown(const QTransform& device) {
    if (shownImage_.fits(device)) return;
    // The colour is added only to this key, so captions in different colours can still share one
    // halo and shadow.
    DeviceImage::Key key = placedKey("caption shown");
    key << text_.color;
    shownImage_.ensure(key, device, [&] {
        // Asked for only when the finished image has to be rendered, and before that starts, since
        // the drawing below paints the layer.
        if (hasLayer()) ensureLayer(device);
        // Drawn through the same transform moved by whole pixels: the layer lands on its pixels unmoved.
        shownImage_.render(device, bounds_, [this](QPainter& p) {
            if (hasLayer()) layer_.paint(p);
            drawGlyphs(p);
        });
    });
}

void PanelCaption::renderLayer(const QTransform& device) {
    // The glyphs' coverage first, then the halo and shadow grown from it in place.
    layer_.render(device, bounds_, [this](QPainter& p) {
        // Only the alpha is read back as coverage, so the pen must be opaque.
        p.setPen(Qt::white);
        for (const auto& run : runs_) p.drawGlyphRun(runOrigin_, run);
    });
    QImage* pixels = layer_.pixels();
    if (!pixels) return;
    QImage& image = *pixels;
    const int width = image.width();
    const int height = image.height();
    std::vector<std::int16_t> mask(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = qAlpha(line[x]);
            // An empty pixel must not enter as 0: grown() would add its gain to it, and at radius
            // 2.5 every pixel would come out full.
            mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] = a > 0 ? std::int16_t(a) : uncovered;
        }
    }
    // The radii are in points and the mask in device pixels: 1.25 at scale 2 grows by 2.5 pixels.
    const double scale = layer_.scale();
    const bool withShadow = text_.shadow.alpha() > 0;
    const bool withHalo = text_.halo.alpha() > 0 && text_.haloRadius > 0;
    const std::vector<std::uint8_t> shadow = withShadow ? grown(mask, width, height, shadowRadius * scale) : std::vector<std::uint8_t>();
    const std::vector<std::uint8_t> halo = withHalo ? grown(mask, width, height, text_.haloRadius * scale) : std::vector<std::uint8_t>();
    const auto shadowRamp = ramp(shadowPen(text_.shadow));
    const auto haloRamp = ramp(text_.halo);
    // The halo over the shadow.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::size_t row = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const QRgb under = withShadow ? shadowRamp[shadow[row + std::size_t(x)]] : 0;
            const QRgb top = withHalo ? haloRamp[halo[row + std::size_t(x)]] : 0;
            // Premultiplied source-over: a halo pixel of alpha 128 lets 127/255 of the shadow
            // through. The mask was copied out before, so the white glyphs can be overwritten
            // here.
            line[x] = top + scaled(under, 255 - qAlpha(top));
        }
    }
}

// A painter that is rotated or sheared keeps no image: the outlines are stroked.
void PanelCaption::strokeLayer(QPainter& p) const {
    // The pens are twice the radius wide because a stroke is centred on the outline and only half
    // of it lies outside. The glyphs drawn afterwards cover the inner half.
    QPainterPath path;
    path.addText(baseline_, font_, shown_);
    p.setBrush(Qt::NoBrush);
    if (text_.shadow.alpha() > 0) {
        p.setPen(QPen(shadowPen(text_.shadow), 2 * shadowRadius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    if (text_.halo.alpha() > 0 && text_.haloRadius > 0) {
        p.setPen(QPen(text_.halo, 2 * text_.haloRadius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
}

void PanelCaption::drawGlyphs(QPainter& p) const {
    p.setPen(text_.color);
    for (const auto& run : runs_) p.drawGlyphRun(runOrigin_, run);
}

// Never renders anything, so prepare() or paint() must have run for this transform first. An empty
// caption succeeds without touching the run.
bool PanelCaption::addTo(DeviceImage::Run& run, const QTransform& device, double opacity) const {
    return shown_.isEmpty() || run.add(shownImage_, device, opacity);
}

void PanelCaption::paint(QPainter& p) {
    if (shown_.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QTransform device = p.deviceTransform();
    if (DeviceImage::keepable(device)) {
        ensureShown(device);
        shownImage_.paint(p);
    } else {
        if (hasLayer()) strokeLayer(p);
        drawGlyphs(p);
    }
    p.restore();
}

}  // namespace ovinta
