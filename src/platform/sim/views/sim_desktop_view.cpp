/*
 * Shows a desktop picture in a widget and turns host events into input for the simulated Mac.
 * Refreshing fetches a picture, lays it out and repaints only the areas that differ. Mouse events
 * are converted from widget to event coordinates and handed to the input object, whose listeners
 * call back here to route clicks to the program's own windows, status items or desktop windows.
 * The picture, the layout and the size it was made for belong together: whoever replaces the
 * picture must lay it out again.
 */
#include "platform/sim/views/sim_desktop_view.h"

#include "platform/input_event.h"
#include "platform/sim/host_input.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_desktop_painter.h"
#include "platform/sim/views/sim_status_menu.h"
#include "runtime/checked_geometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace ovinta {

SimDesktopView::SimDesktopView(SimStatusBar& statusBar, std::function<SimDesktopPicture()> picture,
                               QWidget* parent)
    : QWidget(parent), statusBar_(statusBar), source_(std::move(picture)) {
    setWindowTitle(QStringLiteral("Simulert Mac"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Another of the program's windows taking the activation leaves the desktop as drawn: one
    // palette for both states spares the repaint a change of activation would start.
    QPalette same = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        same.setBrush(QPalette::Inactive, QPalette::ColorRole(role),
                      same.brush(QPalette::Active, QPalette::ColorRole(role)));
    setPalette(same);
    connect(&statusBar_, &SimStatusBar::changed, this, &SimDesktopView::refresh);
    // Keys held when the host takes the keyboard away would never see their key-up. Focus moving
    // to one of the program's own windows (the panel) is not that: Command stays held.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &SimDesktopView::hostStateChanged);
    refresh();
}

SimDesktopView::~SimDesktopView() {
    // The listeners capture this, so they are removed before the view goes. An attached input must
    // therefore still exist here, or be detached earlier with setInput(nullptr).
    setInput(nullptr);
    if (menu_) delete menu_;
}

// Null detaches. The previous input loses its listeners first, so it can't go on calling this view
// after being replaced.
void SimDesktopView::setInput(HostInput* input) {
    if (input_) {
        input_->setButtonListener(nullptr);
        input_->setMoveListener(nullptr);
        input_->setDropListener(nullptr);
    }
    input_ = input;
    if (!input_) return;
    input_->setButtonListener([this](QPointF eventPoint, bool right, bool pressed) {
        button(eventPoint, right, pressed);
    });
    input_->setMoveListener([this](QPointF eventPoint) {
        if (routesClicks_) router_.move(globalPoint(eventPoint));
    });
    // Unlike moves and buttons, drops reach the router whether or not routesClicks_ is set.
    input_->setDropListener([this](QPointF eventPoint, const QStringList& paths) {
        router_.drop(globalPoint(eventPoint), paths);
    });
}

QPoint SimDesktopView::globalPoint(QPointF eventPoint) const {
    QPointF viewPoint = space().convert(eventPoint, CoordinateSpace::event, CoordinateSpace::view);
    return mapToGlobal(checkedPoint(viewPoint));
}

// The order decides who gets a click: first the router, which sees presses and releases of both
// buttons, then the status items, then the desktop's windows. The last two react to left presses
// only.
void SimDesktopView::button(QPointF eventPoint, bool right, bool pressed) {
    if (routesClicks_ && router_.button(globalPoint(eventPoint), right, pressed)) return;
    if (!pressed || right) return;
    QPointF point =
        space().convert(eventPoint, CoordinateSpace::event, CoordinateSpace::windowList);
    if (int index = layout().statusItemAt(point); index >= 0) {
        openStatusMenu(index);
        return;
    }
    // The layout's windows run back to front: the last one under the point is in front.
    if (!windowClicked_) return;
    const auto& frames = layout().windows;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (!it->frame.contains(point)) continue;
        // Frames run opposite to the picture's windows, so the frame's own index finds the window,
        // not its position in the list.
        const auto& w = picture_.windows[it->index];
        // A minimized window, or one with number 0, reports nothing but still ends the search, so
        // the click doesn't fall through to a window behind it.
        if (!w.minimized && w.number) windowClicked_(w.number);
        return;
    }
}

void SimDesktopView::refresh() {
    SimDesktopPicture next = source_ ? source_() : SimDesktopPicture{};
    // The status bar's items are the program's; the picture gets them from here.
    for (const auto& item : statusBar_.items())
        if (item->isVisible())
            next.statusItems.push_back({item->title(), item->image(), item->imageIsTemplate()});
    // Most changes of the simulated Mac (the program's own windows, focus, the pointer) leave the
    // desktop as it was drawn.
    const bool sized = layoutSize_ == size();
    // An equal picture is not enough after a resize, since the layout would still be for the old
    // size.
    if (next == picture_ && sized) return;
    // The old picture and a copy of the old layout are kept for the comparison below, because
    // relayout() overwrites layout_.
    const SimDesktopPicture before = std::exchange(picture_, std::move(next));
    const SimDesktopLayout was = layout_;
    relayout();
    // With a new size or mapping, even unchanged parts can land on other pixels, so everything is
    // repainted.
    if (!sized || was.space != layout_.space) {
        update();
        return;
    }
    // Only what changed: a new minute repaints the clock alone.
    QRegion changed;
    for (const QRectF& area : SimDesktopLayout::changedAreas(before, was, picture_, layout_))
        changed += viewArea(area);
    if (!changed.isEmpty()) update(changed);
}

QRect SimDesktopView::viewArea(const QRectF& windowList) const {
    // Rounds outwards so that partly covered pixels are repainted too: an area from 10.4 to 20.2
    // becomes 10 to 21.
    return layout().space.convert(windowList, CoordinateSpace::windowList, CoordinateSpace::view).toAlignedRect();
}

void SimDesktopView::updateStatusItem(int index) {
    // An index out of range is ignored, so callers may pass openItem_ while it is -1.
    if (index >= 0 && index < int(layout().statusItems.size())) update(viewArea(layout().statusItems[index]));
}

void SimDesktopView::relayout() const {
    layoutSize_ = size();
    layout_ = SimDesktopLayout::make(picture_, QSizeF(size()), SimDesktopPainter::menuFont(),
                                     SimDesktopPainter::badgeFont());
}

// Lays out again only when the widget's size differs from the last one used. A changed picture
// isn't noticed here, which is why refresh() calls relayout() itself.
const SimDesktopLayout& SimDesktopView::layout() const {
    if (layoutSize_ != size()) relayout();
    return layout_;
}

ScreenSpace SimDesktopView::globalSpace() const {
    ScreenSpace local = space();
    // The widget's position on the host's screen is added to the origin. The result is a snapshot,
    // so it must be fetched again after the widget moves.
    return ScreenSpace(local.mainHeight(), local.desktop(), local.scale(),
                       QPointF(mapToGlobal(QPoint(0, 0))) + local.origin());
}

QSize SimDesktopView::desktopSize() const {
    QRectF d = layout().desktop;
    // Rounded up so a fractional desktop still fits: a width of 1440.5 gives 1441.
    return QSize(checkedCast<int>(std::ceil(d.width())), checkedCast<int>(std::ceil(d.height())));
}

QSize SimDesktopView::sizeHint() const {
    QSize natural = desktopSize();
    // Used when the desktop has no area, for example before there are screens to show.
    return natural.isEmpty() ? QSize(1440, 900) : natural;
}

void SimDesktopView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    layers_.paint(p, picture_, layout(), openItem_, event->region());
}

void SimDesktopView::resizeEvent(QResizeEvent*) {
    // No update() is needed, as Qt repaints a resized widget itself.
    if (layoutSize_ != size()) relayout();
}

QPointF SimDesktopView::eventPoint(QPointF viewPoint) const {
    return layout().space.convert(viewPoint, CoordinateSpace::view, CoordinateSpace::event);
}

QMenu* SimDesktopView::openStatusMenu(int index) {
    auto visible = statusBar_.items();
    // The same order and filter as in refresh(), so an index into the drawn items names the same
    // item here. The layout's count is checked as well, because the bar may have changed since the
    // last refresh.
    std::erase_if(visible, [](const auto& item) { return !item->isVisible(); });
    if (index < 0 || index >= int(visible.size()) || index >= int(layout().statusItems.size()))
        return nullptr;
    std::shared_ptr<SimStatusItem> item = visible[index];
    // Called before the menu is filled, so that changes the item makes in response are included.
    item->willOpenMenu();
    // Deletion waits for the event loop, since the old menu may still be handling an event further
    // up the call stack.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    // The menu deletes itself on closing, so callers must not keep the returned pointer beyond
    // that.
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    // A menu as the Mac draws it: rounded, light, with a blue selection.
    menu_->setAttribute(Qt::WA_TranslucentBackground);
    menu_->setWindowFlags(menu_->windowFlags() | Qt::FramelessWindowHint |
                          Qt::NoDropShadowWindowHint);
    menu_->setStyleSheet(QStringLiteral(
        "QMenu { background: rgba(246, 246, 248, 240); border: 1px solid rgba(0, 0, 0, 45); "
        "border-radius: 8px;"
        " padding: 5px; font-size: 13px; color: #1c1c20; }"
        "QMenu::item { padding: 4px 22px 4px 22px; border-radius: 4px; }"
        "QMenu::item:selected { background: #2f7cf6; color: white; }"
        "QMenu::item:disabled { color: rgba(0, 0, 0, 90); }"
        "QMenu::separator { height: 1px; background: rgba(0, 0, 0, 28); margin: 5px 10px; }"
        "QMenu::indicator { width: 12px; left: 6px; }"));
    fillStatusMenu(*menu_, item);
    // The item's highlight comes and goes with its menu; nothing else is drawn again.
    updateStatusItem(openItem_);
    // Changed only after the previous item's area is queued for repainting, which needs the old
    // index.
    openItem_ = index;
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        // Repaint first, then reset: with -1 already set, the call would do nothing and the
        // highlight would stay.
        updateStatusItem(openItem_);
        openItem_ = -1;
    });
    QRectF r = layout().space.convert(layout().statusItems[index], CoordinateSpace::windowList,
                                      CoordinateSpace::view);
    // The menu hangs from the item's lower left corner. Rounding the bottom up, say 23.5 to 24,
    // keeps it from covering the item's last pixel row.
    menu_->popup(mapToGlobal(QPoint(checkedCast<int>(r.left()), checkedCast<int>(std::ceil(r.bottom())))));
    updateStatusItem(index);
    return menu_;
}

void SimDesktopView::keyPressEvent(QKeyEvent* event) {
    // The native scan code identifies the physical key, independent of the host's keyboard layout.
    // Repeats are passed on, marked as such.
    if (input_) input_->hostKey(event->nativeScanCode(), true, event->isAutoRepeat());
    event->accept();
}

void SimDesktopView::keyReleaseEvent(QKeyEvent* event) {
    // X11 sends a release before each repeated press; the Mac has no such releases.
    if (event->isAutoRepeat()) return;
    if (input_) input_->hostKey(event->nativeScanCode(), false);
    event->accept();
}

void SimDesktopView::mouseMoveEvent(QMouseEvent* event) {
    if (input_) input_->pointerMoved(eventPoint(event->position()));
}

void SimDesktopView::mousePressEvent(QMouseEvent* event) {
    // Without an input object there are no listeners to call back, so status items are opened
    // directly and other presses do nothing.
    if (!input_) {
        if (event->button() == Qt::LeftButton) {
            QPointF point = space().convert(event->position(), CoordinateSpace::view,
                                            CoordinateSpace::windowList);
            if (int index = layout().statusItemAt(point); index >= 0) openStatusMenu(index);
        }
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        input_->button(eventPoint(event->position()), event->button() == Qt::RightButton, true);
}

void SimDesktopView::mouseReleaseEvent(QMouseEvent* event) {
    if (input_ && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        input_->button(eventPoint(event->position()), event->button() == Qt::RightButton, false);
}

void SimDesktopView::hostStateChanged(Qt::ApplicationState state) {
    // Applies to every state but active, so hiding or suspending the program releases the
    // modifiers too.
    if (state != Qt::ApplicationActive && input_) input_->releaseModifiers();
}

// Tab is a key of the simulated Mac, not focus navigation.
bool SimDesktopView::focusNextPrevChild(bool) {
    // False tells QWidget that focus didn't move, and it then passes Tab on to keyPressEvent.
    return false;
}

}  // namespace ovinta
