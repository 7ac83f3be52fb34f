/*
 * Shows the frames of a media player as they arrive and keeps pulse_ informed about the window
 * around the view. Each frame is stored in frame_ and painted on the next update. Show, hide and
 * reparent events run movedToWindow, which moves an event filter to the new window so that its
 * activation reaches the pulse.
 */
#include "settings/views/pulse_view.h"

#include "settings/views/about_ovinta_view.h"

#include <QEvent>
#include <QPainter>

namespace ovinta {

PulseView::PulseView(MediaPlayerService& media, const QString& path, QWidget* parent)
    : QWidget(parent), pulse_(media, path) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (MediaPlayer* player = pulse_.player())
        player->setFrameHandler([self = QPointer<PulseView>(this)](const QImage& frame) {
            if (!self) return;
            self->frame_ = frame;
            self->update();
        });
}

PulseView::~PulseView() {
    if (window_) window_->removeEventFilter(this);
    pulse_.remove();
}

void PulseView::movedToWindow() {
    // A hidden view counts as having no window, so hiding it also takes the filter off.
    QWidget* now = isVisible() ? window() : nullptr;
    if (now == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = now;
    if (window_) window_->installEventFilter(this);
    pulse_.movedToWindow(window_ != nullptr, window_ && window_->isActiveWindow());
}

bool PulseView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        movedToWindow();
        break;
    default:
        break;
    }
    return handled;
}

bool PulseView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowActivate) pulse_.windowBecameKey();
    return QWidget::eventFilter(watched, event);
}

void PulseView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    HeroCard::paintArtwork(p, QRectF(rect()), frame_, true);
}

}  // namespace ovinta
