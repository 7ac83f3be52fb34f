#pragma once
// Paints a simulated desktop picture with its layout, in window-list points (the painter's
// transform maps them to pixels).
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"

#include <QRegion>
#include <QTransform>

class QPainter;

namespace ovinta {

class SimDesktopPainter {
public:
    // `openItem`: the status item whose menu is open (drawn highlighted), or -1.
    static void paint(QPainter& painter, const SimDesktopPicture& picture,
                      const SimDesktopLayout& layout, int openItem = -1);

    // The parts, bottom to top, each in window-list points under the painter's transform.
    static void paintWallpapers(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout);
    static void paintWindow(QPainter& painter, const SimDesktopPicture& picture,
                            const SimDesktopLayout::WindowFrame& frame, bool key);
    // A window is its frame (shadow, body, content, controls, edge) and its title, which touch no
    // pixel of each other, so either may be painted first.
    static void paintWindowFrame(QPainter& painter, const SimDesktopPicture& picture,
                                 const SimDesktopLayout::WindowFrame& frame, bool key);
    static void paintWindowTitle(QPainter& painter, const SimDesktopPicture& picture,
                                 const SimDesktopLayout::WindowFrame& frame, bool key);
    // The device pixels (under `toDevice`) that a window's opaque body covers wholly: nothing
    // under them shows. Empty when the body is translucent.
    static QRegion opaqueInterior(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& frame,
                                  const QTransform& toDevice);
    static QColor windowBody(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& frame);
    // Where a window's title has ink: its place with room for glyphs that reach past their advance,
    // clear of the title bar's edges.
    static QRectF titleArea(const SimDesktopLayout::WindowFrame& frame);
    static void paintMenuBar(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                             int openItem);
    static void paintDock(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout);
    static void paintBezels(QPainter& painter, const SimDesktopPicture& picture);
    // The render hints every part is painted with.
    static void prepare(QPainter& painter);
    // Window-list points to the widget's pixels.
    static QTransform transform(const SimDesktopLayout& layout);
    // The key window's index into the picture's windows: the front application's frontmost one;
    // the number of windows when there is none.
    static std::size_t keyWindow(const SimDesktopPicture& picture);
    // What a window's frame or the Dock's covers with its shadow.
    static QRectF shadowBounds(const QRectF& frame);
    // The application's colour for its windows.
    static QColor appColour(const SimDesktopPicture& picture, std::int64_t pid);
    static QFont menuFont();
    static QFont badgeFont();
};

}  // namespace ovinta
