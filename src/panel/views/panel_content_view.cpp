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
    host_->setRoot(root, size);
    setScale(scale);
}

void PanelContentView::setScale(double scale) {
    host_->setScale(scale);
    resize(host_->pixelSize());
    host_->setGeometry(rect());
}

void PanelContentView::setScheme(ColorScheme scheme) {
    scheme_ = scheme;
    update();
}

void PanelContentView::setAlpha(qreal alpha) {
    alpha_ = std::clamp<qreal>(alpha, 0, 1);
    if (auto* r = host_->root()) r->setOpacity(alpha_);
    update();
}

void PanelContentView::paintEvent(QPaintEvent*) {
    if (backing_.glass == PanelBacking::Glass::none) return;
    QPainter p(this);
    p.setOpacity(alpha_);
    const double s = host_->scale();
    p.scale(s, s);
    surface_painter::paintGlass(p, backing_.frame, backing_.cornerRadius, backing_.glass, scheme_);
}

void PanelContentView::resizeEvent(QResizeEvent*) { host_->setGeometry(rect()); }

QImage PanelContentView::render(double scale) {
    const QSizeF size = host_->contentSize();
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
    p.setOpacity(1);
    host_->scene()->render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

}  // namespace ovinta
