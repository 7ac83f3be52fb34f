/*
 * Lays a LidCanvas over one screen in a frameless window that takes no input. show() loads the
 * canvas and puts the window up but renders nothing; a frame appears only after draw().
 * setEffect() and setAmount() likewise just store values for the next draw().
 */
#include "lid/views/lid_overlay_view.h"

#include "lid/lid_renderer.h"
#include "lid/views/lid_canvas.h"
#include "runtime/localization.h"

#include <QVBoxLayout>

namespace ovinta {

// The canvas is a child widget, so Qt deletes it with the window and canvas_ does not own it.
LidOverlayView::LidOverlayView(MainExecutor& executor, std::function<QRectF(const QRectF&)> toGlobal)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::Tool | Qt::NoDropShadowWindowHint),
      canvas_(new LidCanvas(executor, this)),
      toGlobal_(std::move(toGlobal)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(L(QStringLiteral("Ovinta · Lokk")));
    auto* layout = new QVBoxLayout(this);
    // Layouts have margins by default, which would keep the canvas off the screen's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
}

// Closing drops the canvas and with it the still.
LidOverlayView::~LidOverlayView() = default;

// Answers whether the canvas holds an image, not whether a frame was drawn. With no still, an
// empty one or no renderer, the canvas's image stays as it was.
bool LidOverlayView::show(const ScreenInfo& screen, const LidPyramid* still, const LidEffect& effect, double amount,
                          std::function<void(double)> onPresented) {
    canvas_->onPresented = std::move(onPresented);
    if (still && !still->levels.empty())
        if (auto* renderer = LidRenderer::shared()) canvas_->image = renderer->texture(*still);
    canvas_->effect = effect;
    canvas_->amount = amount;
    // Without a converter the event-space frame is used unchanged.
    setGeometry((toGlobal_ ? toGlobal_(screen.frame) : screen.frame).toRect());
    // Qualified because the show() declared in this class hides QWidget's.
    QWidget::show();
    raise();
    return canvas_->image != nullptr;
}

void LidOverlayView::setEffect(const LidEffect& effect) { canvas_->effect = effect; }
double LidOverlayView::amount() const { return canvas_->amount; }
void LidOverlayView::setAmount(double amount) { canvas_->amount = amount; }
void LidOverlayView::draw() { canvas_->draw(); }
bool LidOverlayView::presented() const { return canvas_->presented; }

}  // namespace ovinta
