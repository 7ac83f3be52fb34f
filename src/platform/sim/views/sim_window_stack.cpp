/*
 * Records when each window was last shown or raised and sorts windows by it. An event filter on
 * the application stamps windows from a growing counter, and bottomToTop() compares kind first and
 * stamp second. The application object must exist before the stack, or nothing is recorded.
 */
#include "platform/sim/views/sim_window_stack.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ovinta {

namespace {
int kindRank(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) return 2;
    if (type == Qt::Tool || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return 1;
    return 0;
}
}  // namespace

SimWindowStack::SimWindowStack(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

SimWindowStack::~SimWindowStack() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool SimWindowStack::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::Hide) {
        // The filter sees the events of child widgets and other objects too; only windows get a
        // stamp.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            // A hidden window leaves the stack; its address may come back as another window.
            if (type == QEvent::Hide) raised_.remove(watched);
            else raised_[watched] = ++next_;
        }
    }
    // Answering false lets the event go on to its receiver.
    return false;
}

std::vector<QWidget*> SimWindowStack::bottomToTop(std::vector<QWidget*> windows) const {
    std::stable_sort(windows.begin(), windows.end(), [this](QWidget* a, QWidget* b) {
        const int ra = kindRank(a), rb = kindRank(b);
        if (ra != rb) return ra < rb;
        // Stamps start at 1, so windows without one lie lowest in their kind, in the order they
        // were given.
        return raised_.value(a, 0) < raised_.value(b, 0);
    });
    return windows;
}

}  // namespace ovinta
