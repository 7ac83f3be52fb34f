#pragma once
// The simulated desktop painted from cached layers. The wallpaper, each window with its shadow
// and the Dock are rendered once into images aligned to the device's pixels and kept until what
// they show changes; together they make one base image, so a repaint copies that image and draws
// the menu bar (cheap, and where the clock and the open menu change) over it.
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"

#include <QImage>
#include <QRect>
#include <QTransform>

#include <functional>

#include <vector>

class QPainter;

namespace ovinta {

class SimDesktopLayers {
public:
    // Paints `picture` over the painter's whole device (its own transform is ignored), copying
    // only `region` of the base; `openItem` as SimDesktopPainter::paint takes it.
    void paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
               int openItem, const QRect& region);
    // Forgets every layer.
    void clear();

    // How many layer images were rendered since the start: a repaint of an unchanged desktop adds
    // none.
    int renderCount() const { return renders_; }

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
    struct Dock {
        std::vector<SimDesktopPicture::App> apps;
        QRectF frame;
        std::vector<SimDesktopLayout::DockItem> items;
        QTransform transform;
        Layer layer;
    };

    // `transform` maps window-list points to device pixels.
    Layer render(QRect pixels, const QTransform& transform, const std::function<void(QPainter&)>& draw);
    const Layer& wallpaper(const SimDesktopPicture& picture, const SimDesktopLayout& layout, QSize size,
                           const QTransform& transform);
    const Layer& window(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& frame, bool key,
                        const QTransform& transform, std::vector<Window>& used);
    const Layer& dock(const SimDesktopPicture& picture, const SimDesktopLayout& layout, const QTransform& transform);

    Wallpaper wallpaper_;
    std::vector<Window> windows_;
    Dock dock_;
    // The base as last composed, and the serials of the layers it holds, bottom to top.
    QImage base_;
    std::vector<int> baseParts_;
    int renders_ = 0;
};

}  // namespace ovinta
