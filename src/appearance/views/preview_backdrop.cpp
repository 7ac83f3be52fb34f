/*
 * Paints one of four grounds into a rectangle: a picture, a white grid on indigo, or a plain light
 * or dark grey. The widget and the graphics item keep only their pattern (the item its rectangle
 * too) and hand the painting to the same static function. The picture comes from the bundle set by
 * the install call, is loaded when the silk ground is first painted, and is then kept for the
 * whole process. Its scaled copy is cached as well, in a single entry shared by all callers.
 */
#include "appearance/views/preview_backdrop.h"

#include "platform/bundle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ovinta {
namespace {

// Returns a reference so that install can assign through it. The bundle is not owned and must
// still exist when artwork() first loads.
const Bundle*& installedBundle() {
    static const Bundle* bundle = nullptr;
    return bundle;
}

// The system accent (blue).
const QColor accent{0x00, 0x7A, 0xFF};
// The "Rutenett for glass" ground (the system indigo).
const QColor indigo{0x58, 0x56, 0xD6};

QColor grey(double white) {
    return QColor::fromRgbF(float(white), float(white), float(white));
}

// The last picture scaled to the last device size: previews repaint on every style change, and
// smooth-scaling the full picture each time would cost more than the rest of the preview.
struct ScaledPicture {
    qint64 key = 0;
    // Size in device pixels, not in the painter's logical units.
    QSize size;
    QImage image;
};

}  // namespace

void PreviewBackdrop::install(const Bundle* bundle) {
    // Has no effect on the picture once artwork() has run, since that result is never reloaded.
    installedBundle() = bundle;
}

std::optional<QImage> PreviewBackdrop::load(const Bundle* bundle) {
    if (!bundle) return std::nullopt;
    auto path = bundle->resourcePath(QStringLiteral("Silke"), QStringLiteral("png"));
    if (!path) path = bundle->resourcePath(QStringLiteral("backdrop/Silke"), QStringLiteral("png"));
    if (!path) return std::nullopt;
    QImage image(*path);
    if (image.isNull()) return std::nullopt;
    // RGB32 has no alpha, so the picture covers whatever lies beneath it.
    return image.convertToFormat(QImage::Format_RGB32);
}

const std::optional<QImage>& PreviewBackdrop::artwork() {
    // A failed load is kept too: an empty result is not retried.
    static const std::optional<QImage> picture = load(installedBundle());
    return picture;
}

std::vector<double> PreviewBackdrop::gridLines(double extent) {
    std::vector<double> lines;
    // An extent of 40 gives 0, 16, 32; an extent of 32 gives 0, 16; zero or less gives none.
    for (double at = 0; at < extent; at += gridPitch) lines.push_back(at);
    return lines;
}

void PreviewBackdrop::paintPicture(QPainter& painter, const QRectF& rect, const std::optional<QImage>& picture) {
    if (rect.isEmpty()) return;
    if (!picture || picture->isNull()) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, accent.lighter(125));
        gradient.setColorAt(1, accent);
        painter.fillRect(rect, gradient);
        return;
    }
    const QSizeF source = picture->size();
    // The larger ratio covers both sides. A 400 x 200 picture in a 100 x 100 rectangle has ratios
    // 0.25 and 0.5, so it is drawn 200 x 100 and overhangs by 50 left and right.
    const double fill = std::max(rect.width() / source.width(), rect.height() / source.height());
    const QSizeF drawn = source * fill;
    const QRectF target(rect.center().x() - drawn.width() / 2, rect.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The hypotenuse gives the painter's horizontal scale even under rotation, and it serves for
    // both axes.
    const QSize pixels = (drawn * ratio * std::hypot(painter.transform().m11(), painter.transform().m12())).toSize();
    static ScaledPicture cache;
    // With one entry, previews of different sizes painted in turn each rescale the picture.
    if (cache.key != picture->cacheKey() || cache.size != pixels) {
        cache = {picture->cacheKey(), pixels,
                 pixels.isEmpty() ? QImage() : picture->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // An empty pixel size leaves the cached image null, so the full picture is drawn instead.
    painter.drawImage(target, cache.image.isNull() ? *picture : cache.image);
    painter.restore();
}

void PreviewBackdrop::paint(QPainter& painter, const QRectF& rect, PreviewPattern pattern) {
    switch (pattern) {
    case PreviewPattern::silk:
        paintPicture(painter, rect, artwork());
        return;
    case PreviewPattern::lines: {
        painter.fillRect(rect, indigo);
        // All lines go into one path, stroked once, so the translucent white does not build up
        // where they cross.
        QPainterPath path;
        for (double x : gridLines(rect.width())) {
            path.moveTo(rect.left() + x, rect.top());
            path.lineTo(rect.left() + x, rect.bottom());
        }
        for (double y : gridLines(rect.height())) {
            path.moveTo(rect.left(), rect.top() + y);
            path.lineTo(rect.right(), rect.top() + y);
        }
        QColor white(Qt::white);
        white.setAlphaF(0.78f);
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(white, 1.3));
        painter.restore();
        return;
    }
    case PreviewPattern::light:
        painter.fillRect(rect, grey(0.91));
        return;
    case PreviewPattern::dark:
        painter.fillRect(rect, grey(0.1));
        return;
    }
}

PreviewBackdropWidget::PreviewBackdropWidget(PreviewPattern pattern, QWidget* parent)
    : QWidget(parent), pattern_(pattern) {
    // Qt no longer clears the background first, so every pattern has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewBackdropWidget::setPattern(PreviewPattern pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    update();
}

void PreviewBackdropWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PreviewBackdrop::paint(painter, rect(), pattern_);
}

PreviewBackdropItem::PreviewBackdropItem(const QRectF& rect, PreviewPattern pattern, QGraphicsItem* parent)
    : QGraphicsItem(parent), rect_(rect), pattern_(pattern) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void PreviewBackdropItem::setRect(const QRectF& rect) {
    if (rect == rect_) return;
    // Must precede the assignment, because the scene still needs the old bounding rectangle. It
    // also schedules the repaint, so no update() follows.
    prepareGeometryChange();
    rect_ = rect;
}

void PreviewBackdropItem::setPattern(PreviewPattern pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    update();
}

void PreviewBackdropItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    PreviewBackdrop::paint(*painter, rect_, pattern_);
}

}  // namespace ovinta
