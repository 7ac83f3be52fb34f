#pragma once
// The simulated desktop painted from cached layers. The wallpaper, each window with its shadow
// and the Dock are rendered once into images aligned to the device's pixels and kept until what
// they show changes; together they make one base image, and the menu bar (where the clock and the
// open menu change) is one more image over it, so a repaint only copies pixels. Layers that must be
// rendered are rendered side by side on Qt's thread pool, while the main thread waits for them
// once, instead of one after the other on the main thread.
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <functional>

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
    // Forgets every layer.
    void clear();

    // How many layer images were rendered since the start: a repaint of an unchanged desktop adds
    // none.
    int renderCount() const { return renders_; }
    // How many times the menu bar was rendered since the start: again only when what it shows
    // changes, or the desktop under it.
    int menuBarRenderCount() const { return menuBarRenders_; }

private:
    // One thing's image at its device pixels; `serial` tells renderings apart.
    struct Layer {
        QRect pixels;
        QImage image;
        int serial = 0;
    };
    // What each layer was rendered from.
    struct Wallpaper {
        std::vector<SimDesktopPicture::Screen> screens;
        QRectF mainScreen;
        QSize size;
        QTransform transform;
        Layer layer;
    };
    struct Window {
        SimDesktopPicture::Window window;
        QColor colour;
        bool key = false;
        QTransform transform;
        Layer layer;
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
    struct Dock {
        std::vector<SimDesktopPicture::App> apps;
        QRectF frame;
        std::vector<SimDesktopLayout::DockItem> items;
        QTransform transform;
        Layer layer;
    };
    using Job = std::function<void()>;
    using Drawing = std::function<void(QPainter&)>;
    // What rendering the layers takes: jobs side by side on Qt's pool, then jobs on this thread.
    // Whatever draws text is done here: a pool thread would load the fonts for itself, under a lock
    // every other thread waits for. And not meanwhile: Qt spreads this thread's larger fills over
    // the pool, where they would wait behind the bands.
    struct Work {
        std::vector<Job> pool;
        std::vector<Job> here;
        // Runs it all and returns when it is done.
        void run();
    };
    // How a layer is cut into bands of rows rendered side by side, so that each band has the pixels
    // it would have in one rendering of the whole. `clipped`: the whole image, clipped to the band,
    // for drawings that clip only to rectangles (the wallpaper's gradients are then computed at the
    // very same coordinates). `cut`: the band as an image of its own and the drawing moved up to
    // it, for drawings that clip to a path (a path clip and a band's clip round their edges
    // differently where they meet).
    enum class Bands { clipped, cut };

    // A new layer over `pixels` and the work that renders it: `draw` as `banding` says, then
    // `text` (when given) over the whole, here. `transform` maps window-list points to
    // device pixels.
    Layer prepare(QRect pixels, const QTransform& transform, Bands banding, Drawing draw, Drawing text, Work& work);
    const Layer& wallpaper(const SimDesktopPicture& picture, const SimDesktopLayout& layout, QSize size,
                           const QTransform& transform, Work& work);
    const Layer& window(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& frame, bool key,
                        const QTransform& transform, std::vector<Window>& used, Work& work);
    const Layer& dock(const SimDesktopPicture& picture, const SimDesktopLayout& layout, const QTransform& transform,
                      Work& work);

    Wallpaper wallpaper_;
    std::vector<Window> windows_;
    Dock dock_;
    // The base as last composed, and the serials of the layers it holds, bottom to top.
    QImage base_;
    std::vector<int> baseParts_;
    UnderBar underBar_;
    MenuBar menuBar_;
    int renders_ = 0;
    int menuBarRenders_ = 0;
};

}  // namespace ovinta
