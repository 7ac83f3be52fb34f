/*
 * Fades a content view in where it stands, or out inside a ghost window that takes the view over.
 * At most one ghost exists at a time: leave() ends the previous one first, and outgoing_ doubles
 * as the sign that a fade-out is running. A finished fade-out comes back through the main executor
 * to end(), which deletes the ghost and all it holds.
 */
#include "panel/views/panel_transition.h"

#include "panel/views/panel_content_view.h"
#include "runtime/checked_cast.h"
#include "runtime/main_executor.h"

#include <cmath>

namespace ovinta {

PanelTransition::PanelTransition(QObject* parent) : QObject(parent) {}

// The ghost has no parent, so nothing else would delete it along with the transition.
PanelTransition::~PanelTransition() { end(); }

void PanelTransition::enter(PanelContentView& view, double d) {
    if (!(d > 0)) return;
    view.setAlpha(0);
    if (fadeIn_) fadeIn_->stop();
    auto* a = new QPropertyAnimation(&view, "alpha", &view);
    a->setDuration(checkedCast<int>(std::round(d * 1000)));
    a->setEasingCurve(QEasingCurve::OutCubic);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    fadeIn_ = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

bool PanelTransition::leave(QWidget& panel, double d, const std::function<PanelContentView*()>& take) {
    end();
    if (!(d > 0) || !panel.isVisible()) return false;
    // Asked for last, so the panel keeps its view whenever the checks above refuse the fade.
    PanelContentView* view = take ? take() : nullptr;
    if (!view) return false;

    auto* ghost = new QWidget(nullptr, panel.windowFlags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    ghost->setAttribute(Qt::WA_TranslucentBackground);
    ghost->setAttribute(Qt::WA_ShowWithoutActivating);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setAttribute(Qt::WA_DeleteOnClose, false);
    ghost->setWindowTitle(QString());
    ghost->setGeometry(panel.geometry());
    view->setParent(ghost);
    view->move(0, 0);
    view->show();
    outgoing_ = ghost;
    ghost->show();
    ghost->raise();

    auto* a = new QPropertyAnimation(view, "alpha", view);
    a->setDuration(checkedCast<int>(std::round(d * 1000)));
    a->setEasingCurve(QEasingCurve::InOutQuad);
    a->setStartValue(view->alpha());
    a->setEndValue(0.0);
    fadeOut_ = a;
    QPointer<PanelTransition> self(this);
    QPointer<QWidget> weakGhost(ghost);
    // The ghost owns the view and the view owns the animation, so calling end() right here would
    // delete the animation while it is still emitting finished.
    connect(a, &QAbstractAnimation::finished, this, [self, weakGhost] {
        mainExecutor().post([self, weakGhost] {
            if (self && weakGhost && self->outgoing_ == weakGhost) self->end();
        });
    });
    a->start();
    return true;
}

void PanelTransition::end() {
    if (!outgoing_) return;
    QWidget* ghost = outgoing_;
    outgoing_ = nullptr;
    fadeOut_ = nullptr;
    ghost->hide();
    // The content view and its animation go with the ghost.
    delete ghost;
}

}  // namespace ovinta
