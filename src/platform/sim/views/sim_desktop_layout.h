#pragma once
// Where the simulated desktop draws each thing. Everything is in window-list points (top left of
// the main display, y down); `space` maps it to the widget's pixels, the screens scaled to fit.
#include "platform/screen_space.h"
#include "platform/sim/views/sim_desktop_picture.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace ovinta {

struct SimDesktopLayout {
    static constexpr double menuBarHeight = 24;
    static constexpr double dockIcon = 54;
    static constexpr double dockPadding = 7;
    static constexpr double dockGap = 6;
    static constexpr double dockMargin = 6;
    static constexpr double badgeHeight = 20;
    static constexpr double titleBarHeight = 28;
    static constexpr double statusItemPadding = 10;
    static constexpr double statusIconSize = 18;

    struct DockItem {
        std::int64_t pid = 0;
        QRectF icon;
        QRectF badge;  // empty without a badge
        bool running = true;
        bool operator==(const DockItem&) const = default;
    };
    struct WindowFrame {
        std::size_t index = 0;  // into the picture's windows
        QRectF frame;
        QRectF titleBar;
    };

    ScreenSpace space;
    QRectF desktop;  // union of the screens
    QRectF mainScreen;
    QRectF menuBar;
    QRectF appMenu;                   // the front application's name
    std::vector<QRectF> statusItems;  // same order as the picture's
    QRectF clock;
    QRectF dock;
    std::vector<DockItem> dockItems;
    std::vector<WindowFrame> windows;  // back to front, the order of drawing

    // `viewSize`: the widget's size in pixels; the desktop is scaled down (never up) to fit and
    // centred. `menuFont` and `badgeFont` measure the texts.
    static SimDesktopLayout make(const SimDesktopPicture& picture, QSizeF viewSize,
                                 const QFont& menuFont, const QFont& badgeFont);

    // The status item under a point in window-list space, or -1.
    int statusItemAt(QPointF point) const;

    // What a repaint must cover when the desktop shown changes from `before` (laid out as `was`)
    // to `after` (laid out as `now`, in the same space), in window-list points: the menu bar's
    // items that changed, at their old and new places (all of the menu bar when the front
    // application's name did, for the menus after it move with it); the whole desktop when
    // anything below the menu bar changed; nothing when nothing did.
    static std::vector<QRectF> changedAreas(const SimDesktopPicture& before, const SimDesktopLayout& was,
                                            const SimDesktopPicture& after, const SimDesktopLayout& now);
};

}  // namespace ovinta
