/*
 * Paints a still from a wallpaper and hands it to the renderer as a texture. texture() runs make()
 * once, make() takes its bitmap from makeImage(), and a stage with nothing to give answers with an
 * empty result that the next one passes on. Layout is in points, with text heights measured from
 * the bottom edge and flipped when drawn.
 */
#include "lid/lid_sample.h"

#include "lid/lid_renderer.h"
#include "panel/system_font.h"
#include "runtime/localization.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace ovinta {

namespace {

// Half of `pixels` on each axis; the painter's scale of 2 makes up the difference, so the two must
// change together.
constexpr double width = 1440;
constexpr double height = 900;

// The point is the lower-left corner of the line's box in the y-up space; the baseline lies one
// descent above it.
void drawCentred(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, double y) {
    const QFontMetricsF metrics(font, painter.device());
    const double x = (width - metrics.horizontalAdvance(text)) / 2;
    painter.setFont(font);
    painter.setPen(colour);
    // QPainter's y grows downwards, hence the subtraction: y = 65 with a descent of 8 puts the
    // baseline at 900 - 65 - 8 = 827.
    painter.drawText(QPointF(x, height - y - metrics.descent()), text);
}

QColor white(double opacity) {
    QColor c(Qt::white);
    c.setAlphaF(float(opacity));
    return c;
}

}  // namespace

std::optional<QImage> LidSample::makeImage(const QImage& wallpaper) {
    if (wallpaper.isNull()) return std::nullopt;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    SystemFont::ensureLoaded();
    QPainter painter(&image);
    if (!painter.isActive()) return std::nullopt;
    painter.scale(2, 2);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Source replaces the pixels, alpha included, instead of blending. SourceOver must be back
    // before the gradient, which would otherwise replace the wallpaper with its own translucent
    // black.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(0, 0, width, height), wallpaper);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    QLinearGradient darkening(0, 0, 0, height);
    // 0.23 * 255 = 58.65 rounds to an alpha of 59 at the top edge.
    darkening.setColorAt(0, QColor(0, 0, 0, qRound(0.23 * 255)));
    darkening.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, 0, width, height), darkening);

    drawCentred(painter, L("Søndag 21. juni"), SystemFont::font(43, SystemFont::Weight::medium), white(0.94), 723);
    drawCentred(painter, QStringLiteral("9:41"), SystemFont::font(208, SystemFont::Weight::semibold), white(1), 490);
    drawCentred(painter, QStringLiteral("Ovinta"), SystemFont::font(36, SystemFont::Weight::semibold), white(0.94), 65);
    painter.end();
    return image;
}

std::shared_ptr<LidTexture> LidSample::make(const std::optional<QImage>& wallpaper, LidRenderer* renderer) {
    if (!wallpaper || !renderer) return nullptr;
    const auto image = makeImage(*wallpaper);
    if (!image) return nullptr;
    return renderer->texture(*image);
}

std::shared_ptr<LidTexture> LidSample::texture(const std::function<std::optional<QImage>()>& wallpaper) {
    // The initialiser runs once, so later calls never invoke their wallpaper source.
    static const std::shared_ptr<LidTexture> made =
        make(wallpaper ? wallpaper() : std::nullopt, LidRenderer::shared());
    return made;
}

}  // namespace ovinta
