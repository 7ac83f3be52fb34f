#pragma once
// The simulated desktop painted from cached images: one base image of the wallpaper, the windows
// with their shadows and the Dock, aligned to the device's pixels, and the menu bar (where the
// clock and the open menu change) as one more image over it, so a repaint only copies pixels.
//
// The base is composed as layers would be, a window drawn over transparency and then laid over
// what lies below, but piece by piece: only where what it shows changed, and for each part only
// where no opaque window above hides it. The pieces are rendered side by side on Qt's thread
// pool while the main thread waits for them once. No image of a window is kept (the wallpaper's
// only once the base is composed again in part), so the first paint touches little more fresh
// memory than the base itself, and faulting fresh memory in is much of what painting costs.
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <vector>

class QPainter;

namespace ovinta {

class SimDesktopLayers {
public:
    // Paints `picture` over the painter's whole device (its own transform is ignored), copying
    // only `region` of the base (all of it when empty); `openItem` as SimDesktopPainter::paint
    // takes it.
    void paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
               int openItem, const QRegion& region);
    // Forgets every image.
    void clear();

    // How many times the base was composed, wholly or in part, since the start, and the device
    // pixels the last composition covered: a repaint of an unchanged desktop composes nothing.
    int compositionCount() const { return compositions_; }
    const QRegion& lastComposed() const { return lastComposed_; }
    // How many times the menu bar was rendered since the start: again only when what it shows
    // changes, or the desktop under it.
    int menuBarRenderCount() const { return menuBarRenders_; }

private:
    // One thing drawn into the base, as it was drawn: a window or the Dock.
    struct Part {
        SimDesktopPicture::Window window;
        QColor colour;
        bool key = false;
        std::vector<SimDesktopPicture::App> apps;  // the Dock's
        std::vector<SimDesktopLayout::DockItem> items;
        QRectF frame;
        QRect pixels;  // what it covers, shadow included
        bool operator==(const Part&) const = default;
    };
    // Everything the base's pixels follow.
    struct Composed {
        QSize pixels;
        QTransform transform;
        std::vector<SimDesktopPicture::Screen> screens;
        QRectF mainScreen;
        std::vector<Part> windows;  // bottom to top
        Part dock;
        QRect underBar;  // the menu bar's device pixels
        bool operator==(const Composed&) const = default;
    };
    struct MenuBar {
        // Everything the menu bar's pixels follow.
        struct Shows {
            QString frontAppName;
            std::vector<SimDesktopPicture::StatusItem> statusItems;
            QString clockText;
            std::vector<SimDesktopPicture::Screen> screens;  // their bezels cross it
            QRectF menuBar;
            QRectF appMenu;
            std::vector<QRectF> statusItemFrames;
            QRectF clock;
            QTransform transform;
            int openItem = -1;
            double devicePixelRatio = 1;
            int under = 0;  // the serial of the base's pixels under it
            bool operator==(const Shows&) const = default;
        };
        Shows shows;
        QImage image;
    };
    // The base's pixels under the menu bar before the bezels are drawn over them; `serial` tells
    // their versions apart.
    struct UnderBar {
        QRect rect;  // device pixels
        QImage image;
        int serial = 0;
    };

    // The wallpaper, what it was drawn for.
    struct Wallpaper {
        QSize pixels;
        QTransform transform;
        std::vector<SimDesktopPicture::Screen> screens;
        QRectF mainScreen;
        QImage image;
    };

    // The device pixels where the base must be composed again to show `next`.
    QRegion changed(const Composed& next) const;
    // Composes `area` of the base anew from `next`, drawn from `picture` and `layout`.
    void compose(const QRegion& area, const Composed& next, const SimDesktopPicture& picture,
                 const SimDesktopLayout& layout);

    QImage base_;
    Composed composed_;
    Wallpaper wallpaper_;
    int compositions_ = 0;
    QRegion lastComposed_;
    UnderBar underBar_;
    MenuBar menuBar_;
    int menuBarRenders_ = 0;
};

}  // namespace ovinta
