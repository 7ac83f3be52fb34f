/*
 * Finds the widget under a global point and sends it the Qt events that a window system would.
 * Moves and presses share three pieces of state: the hovered widget, the widget that took the
 * press, and the buttons held. From the first press until the last button is released, moves and
 * releases go to the pressed widget wherever the pointer is; after that the hover is worked out
 * afresh. Handlers may delete widgets while an event is delivered, so those needed afterwards are
 * held in QPointers.
 */
#include "platform/sim/views/sim_window_router.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace ovinta {

namespace {

bool letsPointerThrough(const QWidget* w) {
    return w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
           w->windowFlags().testFlag(Qt::WindowTransparentForInput);
}

// The widget and its ancestors up to its window, innermost first.
QList<QPointer<QWidget>> chain(QWidget* widget) {
    QList<QPointer<QWidget>> out;
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) out << w;
    return out;
}

}  // namespace

QWidget* SimWindowRouter::windowAt(QPoint global) const {
    // While a popup is open nothing outside it is hit, not even a window in plain view.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->frameGeometry().contains(global) ? popup : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->frameGeometry().contains(global)) return modal;
    // Windows that stay on top lie above the others; among the rest newer windows lie above
    // older ones: the window list keeps creation order.
    const QWindowList order = QGuiApplication::allWindows();
    auto rank = [&order](QWidget* w) {
        const bool onTop = w->windowType() == Qt::Tool || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        const qsizetype index = w->windowHandle() ? order.indexOf(w->windowHandle()) : -1;
        // With three windows in the list, ordinary ones rank 0 to 2 and those on top 4 to 6. A
        // window without a handle counts as index -1, so it ranks -1 or 3 and still stays within
        // its group.
        return (onTop ? order.size() + 1 : 0) + index;
    };
    QWidget* best = nullptr;
    qsizetype bestIndex = -1;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == desktop_ || !w->isVisible() || letsPointerThrough(w) ||
            !w->frameGeometry().contains(global))
            continue;
        qsizetype index = rank(w);
        // The first candidate is taken whatever its rank, since a rank of -1 would not beat the
        // starting value.
        if (!best || index > bestIndex) {
            best = w;
            bestIndex = index;
        }
    }
    return best;
}

QWidget* SimWindowRouter::widgetAt(QPoint global) const {
    QWidget* window = windowAt(global);
    if (!window) return nullptr;
    QWidget* child = window->childAt(window->mapFromGlobal(global));
    // Where no child lies under the point, the window itself is the target.
    return child ? child : window;
}

void SimWindowRouter::sendMouse(QWidget* target, QEvent::Type type, QPoint global,
                                Qt::MouseButton button, Qt::MouseButtons buttons) {
    QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent e(type, local, QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void SimWindowRouter::hover(QWidget* widget, QPoint global) {
    if (widget == hovered_) return;
    QList<QPointer<QWidget>> leaving = chain(hovered_);
    // Both chains end with the window, so shared ancestors are stripped from the back. Moving
    // between two buttons of one panel sends a leave to the first and an enter to the second, and
    // nothing to the panel.
    QList<QPointer<QWidget>> entering = chain(widget);
    // What both lie in stays entered.
    while (!leaving.isEmpty() && !entering.isEmpty() && leaving.last() == entering.last()) {
        leaving.removeLast();
        entering.removeLast();
    }
    // Set before any event goes out, so a handler that asks for the hovered widget gets the new
    // one.
    hovered_ = widget;
    for (const auto& w : leaving) {
        if (!w) continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
    // Enters run from the outermost widget inwards, the reverse of the leaves.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        QWidget* w = *it;
        if (!w) continue;
        w->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(w->mapFromGlobal(QPointF(global)), w->window()->mapFromGlobal(QPointF(global)),
                          QPointF(global));
        QApplication::sendEvent(w, &enter);
    }
}

bool SimWindowRouter::move(QPoint global) {
    // While a button is held the pressed widget has the pointer.
    if (pressTarget_) {
        sendMouse(pressTarget_, QEvent::MouseMove, global, Qt::NoButton, buttons_);
        return true;
    }
    QWidget* target = widgetAt(global);
    // An open popup follows the pointer also outside it.
    QWidget* popup = QApplication::activePopupWidget();
    hover(target ? target : popup, global);
    QPointer<QWidget> receiver = target ? target : popup;
    if (receiver) sendMouse(receiver, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
    // A move that only an open popup followed, with the pointer outside it, still answers false.
    return target != nullptr;
}

bool SimWindowRouter::button(QPoint global, bool right, bool pressed) {
    const Qt::MouseButton which = right ? Qt::RightButton : Qt::LeftButton;
    if (!pressed) {
        // A release whose press was not routed here is left to the caller.
        if (!pressTarget_ || !(buttons_ & which)) return false;
        QPointer<QWidget> target = pressTarget_;
        buttons_ &= ~which;
        // With both buttons held, letting go of one keeps the grab until the other is released
        // too.
        if (!buttons_) pressTarget_ = nullptr;
        sendMouse(target, QEvent::MouseButtonRelease, global, which, buttons_);
        // The grab is over: the pointer is over whatever lies there now.
        if (!pressTarget_) hover(widgetAt(global), global);
        return true;
    }
    // An open popup takes the press, or closes when it falls outside.
    if (QWidget* popup = QApplication::activePopupWidget();
        popup && !popup->frameGeometry().contains(global)) {
        // This press is used up by closing the popup. No press target is set for it, so it reaches
        // no window below.
        popup->close();
        return true;
    }
    QWidget* target = widgetAt(global);
    if (!target) return false;
    // A second button pressed during a grab goes to the widget that took the first, not to the one
    // under the pointer.
    if (!pressTarget_) {
        hover(target, global);
        pressTarget_ = target;
    }
    buttons_ |= which;
    QPointer<QWidget> receiver = pressTarget_;
    sendMouse(receiver, QEvent::MouseButtonPress, global, which, buttons_);
    // X11 asks for the context menu on the press.
    if (right && receiver) {
        // The press may have deleted the receiver, hence the check before the request is sent.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, receiver->mapFromGlobal(global), global);
        QApplication::sendEvent(receiver, &menu);
    }
    return true;
}

bool SimWindowRouter::drop(QPoint global, const QStringList& paths) {
    QWidget* target = widgetAt(global);
    while (target && !target->acceptDrops()) target = target->isWindow() ? nullptr : target->parentWidget();
    // The search climbs from the innermost widget to its window and takes the first that accepts
    // drops; without one the files are refused.
    if (!target) return false;
    QPointer<QWidget> receiver(target);
    QList<QUrl> urls;
    for (const auto& path : paths) urls << QUrl::fromLocalFile(path);
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const QPoint local = target->mapFromGlobal(global);
    QDragEnterEvent enter(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    if (!receiver || !enter.isAccepted()) return false;
    // As with a real drag, the move starts with what the enter answered.
    const Qt::DropAction action = enter.dropAction();
    QDragMoveEvent move(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(action);
    // Accepted beforehand, so a widget that only handles the enter still gets the drop.
    move.accept();
    QApplication::sendEvent(receiver, &move);
    if (!receiver) return false;
    if (!move.isAccepted()) {
        // The widget has seen an enter, so a refused move is closed with a leave.
        QDragLeaveEvent leave;
        QApplication::sendEvent(receiver, &leave);
        return false;
    }
    QDropEvent dropped(QPointF(local), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    dropped.setDropAction(move.dropAction());
    QApplication::sendEvent(receiver, &dropped);
    return dropped.isAccepted();
}

}  // namespace ovinta
