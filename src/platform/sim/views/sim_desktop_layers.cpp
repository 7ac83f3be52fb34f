#include "platform/sim/views/sim_desktop_layers.h"

#include "platform/sim/views/sim_desktop_painter.h"

#include <QPaintDevice>
#include <QPainter>

namespace ovinta {

void SimDesktopLayers::clear() {
    wallpaper_ = {};
    windows_.clear();
    dock_ = {};
    base_ = {};
    baseParts_.clear();
}

SimDesktopLayers::Layer SimDesktopLayers::render(QRect pixels, const QTransform& transform,
                                                 const std::function<void(QPainter&)>& draw) {
    Layer layer;
    layer.pixels = pixels;
    layer.serial = ++renders_;
    if (pixels.isEmpty()) return layer;
    layer.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.image.fill(Qt::transparent);
    QPainter p(&layer.image);
    SimDesktopPainter::prepare(p);
    // Drawn where it would be on the whole device, so the cached pixels are the direct ones.
    p.setTransform(transform * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    draw(p);
    return layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::wallpaper(const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                                                           QSize size, const QTransform& transform) {
    Wallpaper& w = wallpaper_;
    if (w.layer.serial && w.screens == picture.screens && w.mainScreen == layout.mainScreen && w.size == size &&
        w.transform == transform)
        return w.layer;
    w.screens = picture.screens;
    w.mainScreen = layout.mainScreen;
    w.size = size;
    w.transform = transform;
    w.layer = render(QRect(QPoint(0, 0), size), transform, [&](QPainter& p) {
        p.save();
        p.resetTransform();
        p.fillRect(QRect(QPoint(0, 0), size), QColor(22, 22, 26));
        p.restore();
        SimDesktopPainter::paintWallpapers(p, picture, layout);
    });
    return w.layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::window(const SimDesktopPicture& picture,
                                                        const SimDesktopLayout::WindowFrame& frame, bool key,
                                                        const QTransform& transform, std::vector<Window>& used) {
    const SimDesktopPicture::Window& shown = picture.windows[frame.index];
    const QColor colour = SimDesktopPainter::appColour(picture, shown.pid);
    for (auto it = windows_.begin(); it != windows_.end(); ++it)
        if (it->window == shown && it->colour == colour && it->key == key && it->transform == transform) {
            used.push_back(std::move(*it));
            windows_.erase(it);
            return used.back().layer;
        }
    Window w{shown, colour, key, transform, {}};
    const QRect pixels = transform.mapRect(SimDesktopPainter::shadowBounds(frame.frame)).toAlignedRect();
    w.layer = render(pixels, transform, [&](QPainter& p) { SimDesktopPainter::paintWindow(p, picture, frame, key); });
    used.push_back(std::move(w));
    return used.back().layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::dock(const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                                                      const QTransform& transform) {
    Dock& d = dock_;
    if (d.layer.serial && d.apps == picture.dock && d.frame == layout.dock && d.items == layout.dockItems &&
        d.transform == transform)
        return d.layer;
    d.apps = picture.dock;
    d.frame = layout.dock;
    d.items = layout.dockItems;
    d.transform = transform;
    const QRect pixels =
        layout.dockItems.empty() ? QRect() : transform.mapRect(SimDesktopPainter::shadowBounds(layout.dock)).toAlignedRect();
    d.layer = render(pixels, transform, [&](QPainter& p) { SimDesktopPainter::paintDock(p, picture, layout); });
    return d.layer;
}

void SimDesktopLayers::paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                             int openItem, const QRect& region) {
    QPaintDevice* device = painter.device();
    const double dpr = device ? device->devicePixelRatioF() : 1.0;
    const QSize logical = device ? QSize(device->width(), device->height()) : QSize();
    const QSize pixels = (QSizeF(logical) * dpr).toSize();
    const QTransform transform = SimDesktopPainter::transform(layout) * QTransform::fromScale(dpr, dpr);

    // The layers, reused where what they show is unchanged.
    std::vector<const Layer*> parts;
    parts.push_back(&wallpaper(picture, layout, pixels, transform));
    const std::size_t key = SimDesktopPainter::keyWindow(picture);
    std::vector<Window> used;
    used.reserve(layout.windows.size());
    for (const auto& f : layout.windows) window(picture, f, f.index == key, transform, used);
    windows_ = std::move(used);
    for (const auto& w : windows_) parts.push_back(&w.layer);
    parts.push_back(&dock(picture, layout, transform));

    std::vector<int> serials;
    for (const Layer* part : parts) serials.push_back(part->serial);
    if (serials != baseParts_ || base_.size() != pixels) {
        base_ = parts.front()->image.copy();
        QPainter p(&base_);
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (!parts[i]->image.isNull()) p.drawImage(parts[i]->pixels.topLeft(), parts[i]->image);
        p.end();
        base_.setDevicePixelRatio(dpr);
        baseParts_ = std::move(serials);
    }

    painter.save();
    painter.resetTransform();
    const QRect area = region.isEmpty() ? QRect(QPoint(0, 0), logical) : region;
    const QRect source(QPointF(area.topLeft() * dpr).toPoint(), QSizeF(QSizeF(area.size()) * dpr).toSize());
    painter.drawImage(QRectF(area), base_, QRectF(source));
    SimDesktopPainter::prepare(painter);
    painter.setTransform(SimDesktopPainter::transform(layout));
    SimDesktopPainter::paintMenuBar(painter, picture, layout, openItem);
    SimDesktopPainter::paintBezels(painter, picture);
    painter.restore();
}

}  // namespace ovinta
