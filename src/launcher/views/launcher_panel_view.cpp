/*
 * Implements the launcher's window as a frameless Qt tool window that refuses the system's focus.
 * Being key is therefore a flag of its own, set and cleared by the panel's calls, and keys arrive
 * through dispatch(), which delivers them to the focused child. setContent() builds a view and
 * registers its input with the model, and clearContent() takes it down. An application-wide event
 * filter passes pointer moves over the window to the local monitors.
 */
#include "launcher/views/launcher_panel_view.h"

#include "launcher/launcher_model.h"
#include "launcher/launcher_placement.h"
#include "launcher/views/launcher_input.h"
#include "platform/pointer_monitors.h"
#include "runtime/localization.h"
#include "shortcuts/views/key_delivery.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ovinta {

LauncherPanelView::LauncherPanelView(Options options, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      options_(std::move(options)) {
    setWindowTitle(L("Søk i Ovinta"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(LauncherPlacement::paddingX), int(LauncherPlacement::paddingY),
                               int(LauncherPlacement::paddingX), int(LauncherPlacement::paddingY));
    layout->setSpacing(0);
    // Installed on the application because moves go to the child widgets, not to this window; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

LauncherPanelView::~LauncherPanelView() { qApp->removeEventFilter(this); }

void LauncherPanelView::setContent(LauncherModel& model) {
    clearContent();
    content_ = new LauncherView(model, options_.view, this);
    layout()->addWidget(content_);
    LauncherInput* input = content_->input();
    // The model keeps the callback and may outlive this window, so it holds a guarded pointer and
    // answers false once the window is gone.
    QPointer<LauncherPanelView> self(this);
    model.setInput(input, [self] { return self && self->focusInput(); });
    setFocusProxy(input);
    layoutContent();
}

void LauncherPanelView::clearContent() {
    if (!content_) return;
    setFocusProxy(nullptr);
    // The event that led here may still be inside the view.
    content_->hide();
    layout()->removeWidget(content_);
    content_->deleteLater();
    content_ = nullptr;
}

void LauncherPanelView::layoutContent() {
    if (auto* l = layout()) l->activate();
}

void LauncherPanelView::setFrame(const QRectF& frame) {
    frame_ = frame;
    // frame_ keeps the exact event-space value for frame(), while the geometry is rounded
    // outwards: x 10.4 and width 100.2 cover 10 to 111.
    const QRectF global = options_.toGlobal ? options_.toGlobal(frame) : frame;
    setGeometry(global.toAlignedRect());
}

void LauncherPanelView::setAlpha(double alpha) {
    alpha_ = alpha;
    setWindowOpacity(alpha);
}

void LauncherPanelView::makeKeyAndOrderFront() {
    show();
    raise();
    key_ = true;
}

void LauncherPanelView::orderOut() {
    hide();
    key_ = false;
}

void LauncherPanelView::resignKey() {
    if (!key_) return;
    // Cleared before the callback, so a call that comes back here reports nothing twice. After
    // orderOut() the flag is already off and no resignation is reported.
    key_ = false;
    if (resignedKey) resignedKey();
}

bool LauncherPanelView::focusInput() {
    // isKey() also demands visibility, so a hidden window refuses the focus even after makeKey().
    if (!content_ || !isKey()) return false;
    LauncherInput* input = content_->input();
    if (!input->isVisibleTo(this) || !input->isEnabled()) return false;
    input->setFocus(Qt::OtherFocusReason);
    // focusWidget() is the child last given focus within this window, which holds without the
    // system activating it; the check confirms that the input really took it.
    return focusWidget() == input;
}

bool LauncherPanelView::holds(const QObject* field) const {
    const auto* widget = qobject_cast<const QWidget*>(field);
    return widget && widget->window() == this;
}

bool LauncherPanelView::editing() const { return content_ && focusWidget() == content_->input(); }

bool LauncherPanelView::composing() const { return content_ && content_->input()->composing(); }

void LauncherPanelView::edit(LauncherKeyAction::Kind action) {
    if (!content_) return;
    LauncherInput* input = content_->input();
    using Kind = LauncherKeyAction::Kind;
    switch (action) {
    case Kind::selectAll: input->selectAll(); break;
    case Kind::copy: input->copy(); break;
    case Kind::paste: input->paste(); break;
    case Kind::cut: input->cut(); break;
    case Kind::undo: input->undo(); break;
    default: break;
    }
}

void LauncherPanelView::dispatch(const KeyEvent& event) {
    if (!content_) return;
    // Falls back to the search field when no child has focus yet, so the first keys are not lost.
    QWidget* target = focusWidget() ? focusWidget() : content_->input();
    deliverKey(target, event);
}

// The moves over this window are what its application dispatches: the local monitors see them.
bool LauncherPanelView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && options_.pointerMonitors) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
        // A move passed on to the parents is the same move.
        if (widget && widget->window() == this && global != lastMove_) {
            // Compared in global coordinates, since the local position differs for each parent the
            // move passes through. The far-off starting value lets the first move through.
            lastMove_ = global;
            options_.pointerMonitors->dispatchLocal(options_.fromGlobal ? options_.fromGlobal(global) : global);
        }
    }
    // The filter only observes: the base returns false, so the event still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

}  // namespace ovinta
