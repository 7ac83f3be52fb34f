/*
 * Shows and closes the launcher window around one search model and routes keys between the two.
 * Presenting fixes a placement, builds the model and orders the window in transparent; it turns
 * opaque only once the search field has the focus. From then on the pointer is watched until it
 * has moved far enough to reveal the quick-choice bar. Losing key status, a dismiss key and a
 * failed second try for the focus all end in dismiss(), which drops the model.
 */
#include "launcher/launcher_panel.h"

#include "launcher/app_launcher.h"
#include "launcher/launcher_model.h"
#include "model/gallery_library.h"
#include "platform/screens.h"
#include "runtime/main_executor.h"

#include <QLineF>
#include <QPointer>

namespace ovinta {

LauncherPanel::LauncherPanel(QObject* parent) : QObject(parent) {}

LauncherPanel::LauncherPanel(Services services, std::unique_ptr<LauncherWindow> window, QObject* parent)
    : QObject(parent), services_(services), window_(std::move(window)) {
    if (window_) window_->resignedKey = [this] { resignedKey(); };
}

LauncherPanel::~LauncherPanel() {
    stopWatching();
    // The callback captures this, while the window is destroyed only after this body; clearing it
    // keeps a late loss of key status from reaching a half-destroyed panel.
    if (window_) window_->resignedKey = nullptr;
}

bool LauncherPanel::isVisible() const { return window_ ? window_->isVisible() : shown_; }

void LauncherPanel::present(AppLauncher& launcher, GalleryLibrary& library) {
    if (!window_) {
        model_ = std::make_unique<LauncherModel>(launcher, library.config());
        shown_ = true;
        return;
    }
    const Screens* screens = services_.screens;
    if (!screens) return;
    const QPointF pointer = screens->pointerLocation();
    // A trial with no buttons, only to learn whether there is a screen to stand on. The real count
    // needs the new model, and returning here leaves an earlier presentation untouched.
    if (!LauncherPlacement::of(screens->screens(), screens->mainScreen(), pointer, 0)) return;
    stopWatching();
    model_ = std::make_unique<LauncherModel>(launcher, library.config());
    LauncherModel* model = model_.get();
    placement_ = LauncherPlacement::of(screens->screens(), screens->mainScreen(), pointer, int(model->buttons().size()));
    const LauncherPlacement placement = *placement_;
    QPointer<LauncherPanel> self(this);
    // The placement is captured by value, so top edge and width hold for the whole presentation,
    // even if the pointer moves to another screen.
    model->resize = [self, placement](double height) {
        if (!self || !self->window_) return;
        const QRectF frame = placement.frame(height);
        if (frame != self->window_->frame()) self->window_->setFrame(frame);
    };
    model->resize(model->height());
    window_->setContent(*model);
    // Transparent until makeReady() succeeds, so the panel is not seen before its field can take
    // text.
    window_->setAlpha(0);
    window_->makeKeyAndOrderFront();
    if (makeReady(model)) return;
    // Once more after one turn of the main executor, when the view tree has settled.
    QPointer<LauncherModel> weakModel(model);
    mainExecutor().post([self, weakModel] {
        // A dismissal or a newer presentation in the meantime has replaced the model; this second
        // try then belongs to nothing and ends.
        if (!self || !weakModel || self->model_.get() != weakModel) return;
        LauncherWindow& window = *self->window_;
        if (!window.isVisible()) return;
        window.layoutContent();
        if (!window.isKey()) window.makeKey();
        if (!self->makeReady(weakModel)) self->dismiss();
    });
}

bool LauncherPanel::makeReady(LauncherModel* model) {
    // The field must be registered and sit in this window before it is asked to take the focus, so
    // the call with an effect comes last.
    if (!model || model != model_.get() || !model->input() || !window_->holds(model->input()) || !model->focusInput())
        return false;
    window_->setAlpha(1);
    watchFirstMovement();
    return true;
}

// The model is moved out before the window is ordered out: should that report a loss of key
// status, the nested call finds no model and returns at once.
void LauncherPanel::dismiss() {
    if (!model_) return;
    stopWatching();
    // Released at the end, after the window let go of the views that show it.
    std::unique_ptr<LauncherModel> model = std::move(model_);
    shown_ = false;
    if (window_) {
        window_->orderOut();
        window_->clearContent();
    }
}

void LauncherPanel::watchFirstMovement() {
    stopWatching();
    PointerMonitors* monitors = services_.pointerMonitors;
    if (!model_ || model_->buttons().empty() || !monitors || !services_.screens) return;
    startPoint_ = services_.screens->pointerLocation();
    QPointer<LauncherPanel> self(this);
    auto moved = [self](QPointF location) {
        if (self) self->pointerMoved(location);
    };
    // Either monitor may yield no token; one is enough, since both feed the same handler.
    if (auto token = monitors->addLocalMonitor(moved)) monitors_.push_back(*token);
    if (auto token = monitors->addGlobalMonitor(moved)) monitors_.push_back(*token);
}

void LauncherPanel::stopWatching() {
    if (PointerMonitors* monitors = services_.pointerMonitors)
        for (PointerMonitors::Token token : monitors_) monitors->removeMonitor(token);
    monitors_.clear();
    startPoint_ = QPointF();
}

void LauncherPanel::pointerMoved(QPointF location) {
    // The straight distance from the start counts, not the path: from (100, 100) a move to (102,
    // 102) is about 2.83 and does nothing, one to (103, 100) is 3 and reveals. With no monitors
    // left the watch is over and a late event is ignored.
    if (monitors_.empty() || QLineF(startPoint_, location).length() < revealDistance) return;
    stopWatching();
    if (model_) model_->setRevealed(true);
}

void LauncherPanel::resignedKey() {
    if (isVisible()) dismiss();
}

void LauncherPanel::sendKey(const KeyEvent& event) {
    if (!window_) return;
    if (!model_) {
        window_->dispatch(event);
        return;
    }
    const InputEvent input{event.keyDown ? InputEventType::keyDown : InputEventType::keyUp, event.keyCode, event.flags,
                           event.isRepeat, 0, {}};
    const LauncherKeys::State state{int(model_->buttons().size()), composing(), window_->editing()};
    const LauncherKeyAction action = LauncherKeys::action(input, event.charactersIgnoringModifiers, state);
    using Kind = LauncherKeyAction::Kind;
    switch (action.kind) {
    case Kind::pass:
        window_->dispatch(event);
        break;
    case Kind::swallow:
        break;
    case Kind::choose:
        // May close the panel and release the model.
        model_->choose();
        break;
    case Kind::dismiss:
        dismiss();
        break;
    case Kind::step:
        model_->step(action.value);
        break;
    case Kind::quickChoice: {
        stopWatching();
        model_->setRevealed(true);
        // A copy, so the button outlives the model's list should activate() change or release it.
        // The action's value must lie below the button count passed in the state.
        const LauncherButton button = model_->buttons()[size_t(action.value)];
        model_->activate(button);
        break;
    }
    case Kind::selectAll:
    case Kind::copy:
    case Kind::paste:
    case Kind::cut:
    case Kind::undo:
        window_->edit(action.kind);
        break;
    }
}

}  // namespace ovinta
