/*
 * Shows a board's root item in a graphics host that fills this widget, with the window glass
 * painted by the widget itself behind it. The glass is kept as two images, body and rim, which
 * paintEvent() renders again when they no longer fit the painter's transform. The alpha therefore
 * has to reach both the root item and the glass. render() draws the same picture into an image of
 * its own, without the kept ones.
 */
#include "panel/views/panel_content_view.h"

#include "panel/views/surface_painter.h"
#include "runtime/checked_cast.h"

#include <QPainter>

#include <cmath>

namespace ovinta {

PanelContentView::PanelContentView(QGraphicsObject* root, QSizeF size, const PanelBacking& backing, ColorScheme scheme,
                                   double scale, QWidget* parent)
    : QWidget(parent), host_(new GraphicsHost(this)), backing_(backing), scheme_(scheme) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // The root and its size go in first, because setScale() takes the widget's size from the host.
    host_->setRoot(root, size);
    setScale(scale);
}

void PanelContentView::setScale(double scale) {
    host_->setScale(scale);
    resize(host_->pixelSize());
    // Set here as well as in resizeEvent(), which does not come at once for a hidden widget or at
    // all for an unchanged size. The glass images need no clearing: the next paint finds that they
    // no longer fit.
    host_->setGeometry(rect());
}

void PanelContentView::setScheme(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    // The images are checked only against the transform when painting, so without this the old
    // scheme's glass would stay.
    glassBody_.clear();
    glassRim_.clear();
    update();
}

void PanelContentView::setAlpha(qreal alpha) {
    alpha_ = std::clamp<qreal>(alpha, 0, 1);
    // The glass is not part of the scene and gets the same alpha in paintEvent(). Its images are
    // rendered without it, so a fade does not render them again.
    if (auto* r = host_->root()) r->setOpacity(alpha_);
    update();
}

void PanelContentView::paintEvent(QPaintEvent*) {
    if (backing_.glass == PanelBacking::Glass::none) return;
    QPainter p(this);
    p.setOpacity(alpha_);
    const double s = host_->scale();
    p.scale(s, s);
    const QTransform device = p.deviceTransform();
    // Under a transform that cannot keep an image, the glass is painted directly each time.
    if (!DeviceImage::keepable(device)) {
        surface_painter::paintGlass(p, backing_.frame, backing_.cornerRadius, backing_.glass, scheme_);
        return;
    }
    if (!glassBody_.fits(device) || !glassRim_.fits(device)) renderGlass(device);
    glassBody_.paint(p);
    glassRim_.paint(p);
}

void PanelContentView::renderGlass(const QTransform& device) {
    const QRectF frame = backing_.frame;
    const double radius = backing_.cornerRadius;
    const PanelBacking::Glass glass = backing_.glass;
    const ColorScheme scheme = scheme_;
    DeviceImage::Key body("glass body");
    body << frame << radius << int(glass) << int(scheme);
    glassBody_.ensure(body, device, [&] {
        glassBody_.render(device, frame, [=](QPainter& p) { surface_painter::paintGlassBody(p, frame, radius, glass, scheme); });
    });
    // The rim is one point wide along the edge: only its corners and edges are kept.
    DeviceImage::Key rim("glass rim");
    // The kind of glass is left out because the rim is painted without it, so different kinds can
    // share one rim.
    rim << frame << radius << int(scheme);
    glassRim_.ensure(rim, device, [&] {
        glassRim_.render(device, surface_painter::ringPieces(device, frame, radius, 1),
                         [=](QPainter& p) { surface_painter::paintGlassRim(p, frame, radius, scheme); });
    });
}

void PanelContentView::resizeEvent(QResizeEvent*) { host_->setGeometry(rect()); }

QImage PanelContentView::render(double scale) {
    const QSizeF size = host_->contentSize();
    // Rounded up so that a partly covered last pixel is kept: 300.5 points at 1.5 are 450.75,
    // hence 451 pixels.
    QImage image(checkedCast<int>(std::ceil(size.width() * scale)), checkedCast<int>(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.setOpacity(alpha_);
    surface_painter::paintGlass(p, backing_.frame, backing_.cornerRadius, backing_.glass, scheme_);
    // The root item already carries the alpha as its opacity. Left on the painter, it would apply
    // twice, and 0.5 would show as 0.25.
    p.setOpacity(1);
    host_->scene()->render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

}  // namespace ovinta
