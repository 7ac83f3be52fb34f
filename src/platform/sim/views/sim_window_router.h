#pragma once
// Headless there is no window system to hand the pointer to the program's own windows, so the
// simulated desktop does it with what a window system would send: the pointer arriving at,
// moving over and leaving widgets (enter, move and leave events, the moves to the pressed widget
// while a button is held), presses and releases, the context-menu request of a right press (on
// the press, as on X11), popups that take every press and close on one outside them, and files
// dragged in and dropped (drag enter, move and drop with their URLs). Points are Qt's global
// coordinates.
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ovinta {

class SimWindowRouter {
public:
    // `desktop` is the simulated desktop's own window, which never takes what is routed.
    explicit SimWindowRouter(QWidget* desktop) : desktop_(desktop) {}

    // The pointer is at `global`; answers whether it is over one of the program's windows.
    bool move(QPoint global);
    // Answers whether a window (or a popup, also by closing) took the press or release.
    bool button(QPoint global, bool right, bool pressed);
    // Answers whether a widget under the point took the files.
    bool drop(QPoint global, const QStringList& paths);

    // The widget the pointer is over now, none over the desktop.
    QWidget* hovered() const { return hovered_; }

    // The program's window under a global point: an open popup first, then a modal window, then
    // the newest window; windows that let the pointer through are passed over.
    QWidget* windowAt(QPoint global) const;

private:
    QWidget* widgetAt(QPoint global) const;
    void hover(QWidget* widget, QPoint global);
    void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                   Qt::MouseButtons buttons);

    QWidget* desktop_;
    QPointer<QWidget> hovered_;
    QPointer<QWidget> pressTarget_;
    Qt::MouseButtons buttons_;
};

}  // namespace ovinta
