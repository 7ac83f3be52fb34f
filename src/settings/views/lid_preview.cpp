/*
 * Keeps the canvas's effect and amount in step with what callers ask for, and counts a frame only
 * when a change leads to a draw.
 */
#include "settings/views/lid_preview.h"

#include "appearance/views/preview_backdrop.h"
#include "lid/lid_sample.h"
#include "runtime/main_executor.h"

#include <QResizeEvent>

namespace ovinta {

LidPreview::LidPreview(double radius, QWidget* parent) : LidCanvas(mainExecutor(), parent) {
    cornerRadius = radius;
    image = sample();
}

std::shared_ptr<LidTexture> LidPreview::sample() {
    return LidSample::texture([] { return PreviewBackdrop::artwork(); });
}

void LidPreview::showEffect(const LidEffect& e, double a) {
    if (!state_.update(e, a)) return;
    effect = e;
    amount = a;
    redraw();
}

void LidPreview::redraw() {
    ++draws_;
    draw();
}

void LidPreview::resizeEvent(QResizeEvent* event) {
    LidCanvas::resizeEvent(event);
    // An event with an unchanged size draws no frame and leaves draws_ as it is.
    if (event->size() != event->oldSize()) redraw();
}

}  // namespace ovinta
