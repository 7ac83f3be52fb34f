/*
 * Keeps one root item, the scene rectangle and the view's transform in step. setRoot() and
 * setScale() each end by applying the current scale and size, and prepareItems() reads the
 * resulting transform, so it belongs after both and after the widget has its place in the window.
 */
#include "panel/views/graphics_host.h"

#include "panel/views/prepared_item.h"
#include "runtime/checked_cast.h"

#include <cmath>

namespace ovinta {

GraphicsHost::GraphicsHost(QWidget* parent) : QGraphicsView(parent) {
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::NoBrush);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_TranslucentBackground);
    // Only what changed is painted again: the items keep their looks as images, and each one's
    // bounding rectangle holds all it draws.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

GraphicsHost::~GraphicsHost() {
    // The scene is a member: delete the items while it still exists.
    scene_.clear();
}

void GraphicsHost::setRoot(QGraphicsObject* root, QSizeF size) {
    // Deleting an item also takes it out of the scene. The new root must therefore not be the
    // current one.
    if (root_) delete root_.data();
    root_ = root;
    size_ = size;
    if (root) {
        scene_.addItem(root);
        root->setPos(0, 0);
    }
    scene_.setSceneRect(QRectF(QPointF(0, 0), size));
    setScale(scale_);
}

void GraphicsHost::setScale(double scale) {
    // Zero, negative, infinite and NaN scales become 1, which keeps the transform invertible for
    // hit testing.
    scale_ = scale > 0 && std::isfinite(scale) ? scale : 1;
    setTransform(QTransform::fromScale(scale_, scale_));
    setSceneRect(QRectF(QPointF(0, 0), size_));
}

void GraphicsHost::prepareItems() {
    const double ratio = viewport()->devicePixelRatioF();
    const QPoint offset = viewport()->mapTo(viewport()->window(), QPoint(0, 0));
    // Factors apply from left to right: at scale 2, offset 5 and pixel ratio 2, x = 10 becomes 20,
    // then 25, then 50.
    const QTransform toDevice =
        viewportTransform() * QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
    for (QGraphicsItem* item : scene_.items())
        if (auto* prepared = dynamic_cast<PreparedItem*>(item)) prepared->prepareFor(item->sceneTransform() * toDevice);
}

QSize GraphicsHost::pixelSize() const {
    // Rounded up so the last partial pixel fits: 100.5 points at scale 1.5 need 151 pixels.
    return QSize(checkedCast<int>(std::ceil(size_.width() * scale_)), checkedCast<int>(std::ceil(size_.height() * scale_)));
}

}  // namespace ovinta
