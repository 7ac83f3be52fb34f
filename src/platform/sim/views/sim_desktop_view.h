#pragma once
// The simulated Mac's desktop in a window: its screens side by side at their places (scaled to
// fit), wallpaper, the applications' windows, the menu bar with the program's items and the
// Dock with badges. Keys and pointer over it go to the simulated Mac; a click on a status item
// opens that item's menu here.
#include "platform/screen_space.h"
#include "platform/sim/views/sim_desktop_layers.h"
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"
#include "platform/sim/views/sim_window_router.h"
#include "platform/sim/views/sim_window_stack.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <QMenu>

namespace ovinta {

class HostInput;
class SimStatusBar;
class SimStatusItem;

class SimDesktopView : public QWidget {
    Q_OBJECT
public:
    // `picture` reads the simulated Mac's state; it is called again after refresh().
    SimDesktopView(SimStatusBar& statusBar, std::function<SimDesktopPicture()> picture,
                   QWidget* parent = nullptr);
    ~SimDesktopView() override;

    // Keys and pointer go here, and presses that got past the taps come back to open the menu
    // bar's items (also those of scripts). Without it a click opens them directly.
    void setInput(HostInput* input);
    // Reads the picture again and repaints.
    void refresh();

    const SimDesktopPicture& picture() const { return picture_; }
    const SimDesktopLayers& layers() const { return layers_; }
    // For the widget's current size (a hidden widget gets no resize events).
    const SimDesktopLayout& layout() const;
    // The widget's pixels for window-list points and back.
    ScreenSpace space() const { return layout().space; }
    // The same for Qt's global coordinates: where the program's own windows go so that they sit
    // on the simulated screens (and appear there in screenshots).
    ScreenSpace globalSpace() const;
    // The host took the keyboard away: modifiers held now would never see their key-up.
    void hostStateChanged(Qt::ApplicationState state);
    // The desktop's natural size in pixels (every screen at one pixel per point).
    QSize desktopSize() const;

    // Opens the menu of status item `index` under it (what a click on it does). The menu is a
    // popup, so the call returns at once.
    QMenu* openStatusMenu(int index);
    QMenu* openMenu() const { return menu_; }

    // Headless there is no window system to hand the pointer to the program's own windows: the
    // desktop does it (SimWindowRouter), for moves, presses and releases. Drops of files always
    // go that way, since nothing else brings them.
    void setRoutesClicksToWindows(bool routes) { routesClicks_ = routes; }
    // Told of a click on an application's window (by its number), as the window server sees it:
    // the window comes forward and its application becomes active.
    void setWindowClickListener(std::function<void(std::uint32_t number)> listener) {
        windowClicked_ = std::move(listener);
    }
    const SimWindowRouter& router() const { return router_; }
    // How the program's own windows lie over the desktop.
    const SimWindowStack& windowStack() const { return stack_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The desktop draws no focus: losing it to the program's panel, or getting it back, repaints
    // nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    void relayout() const;
    // A rectangle in window-list points, as the widget's pixels that cover it.
    QRect viewArea(const QRectF& windowList) const;
    // Repaints the status item's place (its highlight comes and goes with its menu).
    void updateStatusItem(int index);
    QPointF eventPoint(QPointF viewPoint) const;
    void button(QPointF eventPoint, bool right, bool pressed);
    QPoint globalPoint(QPointF eventPoint) const;

    SimStatusBar& statusBar_;
    std::function<SimDesktopPicture()> source_;
    SimDesktopPicture picture_;
    SimDesktopLayers layers_;
    mutable SimDesktopLayout layout_;
    mutable QSize layoutSize_{-1, -1};
    HostInput* input_ = nullptr;
    QPointer<QMenu> menu_;
    int openItem_ = -1;
    bool routesClicks_ = false;
    std::function<void(std::uint32_t)> windowClicked_;
    SimWindowRouter router_{this};
    SimWindowStack stack_;
};

}  // namespace ovinta
