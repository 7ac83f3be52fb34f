#include "lid/views/lid_canvas.h"

#include "runtime/main_executor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

namespace ovinta {

LidCanvas::LidCanvas(MainExecutor& executor, QWidget* parent) : QWidget(parent), executor_(executor) {
    // Not opaque: the shadow alone and the veils without an image let the desktop through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

LidCanvas::~LidCanvas() { *alive_ = false; }

void LidCanvas::draw() {
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (pixels.isEmpty()) return;
    LidRenderer* renderer = LidRenderer::shared();
    if (!renderer) return;
    if (!target_ || target_->size() != pixels) target_ = renderer->target(pixels);
    if (!target_ || !renderer->render(*target_, image.get(), effect, amount)) return;
    frame_ = target_->toImage();
    frame_.setDevicePixelRatio(devicePixelRatioF());
    pending_ = true;
    update();
}

void LidCanvas::paintEvent(QPaintEvent*) {
    if (frame_.isNull()) return;
    QPainter painter(this);
    if (cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(clip);
    }
    // Over what lies behind: a translucent window starts clear, and a render into a picture of
    // the whole desktop must keep the desktop where the frame is not opaque.
    painter.drawImage(QPointF(0, 0), frame_);
    painter.end();
    if (!pending_) return;
    pending_ = false;
    const double seconds = std::chrono::duration<double>(executor_.clock().now().time_since_epoch()).count();
    // Told on the main executor after the paint, while the canvas still exists.
    executor_.post([this, alive = std::weak_ptr<bool>(alive_), seconds] {
        if (auto a = alive.lock(); !a || !*a) return;
        presented = true;
        if (onPresented) onPresented(seconds);
    });
}

}  // namespace ovinta
