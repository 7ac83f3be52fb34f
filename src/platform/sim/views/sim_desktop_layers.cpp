#include "platform/sim/views/sim_desktop_layers.h"

#include "platform/sim/views/sim_desktop_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <latch>
#include <memory>
#include <utility>

namespace ovinta {
namespace {

// Qt spreads a large fill over its pool's threads when it is painted outside them, each fill
// waking them all. A layer is instead cut into bands of rows, each band a job on the pool painted
// on its own (so with the same pixels as all in one), and the main thread waits for them once.
constexpr int pixelsPerBand = 1 << 18;

// Rows [top, bottom) of each band of an image `size` large.
std::vector<std::pair<int, int>> bands(QSize size) {
    const qint64 area = qint64(size.width()) * size.height();
    const int count = int(std::clamp<qint64>(area / pixelsPerBand, 1, std::max(1, size.height())));
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < count; ++i) rows.emplace_back(size.height() * i / count, size.height() * (i + 1) / count);
    return rows;
}

// Rows [top, bottom) of an image, as an image that does not own them: each band's job paints
// its own rows, and no copy of the whole is ever made.
QImage rows(uchar* bits, int width, qsizetype bytesPerLine, int top, int bottom) {
    return QImage(bits + top * bytesPerLine, width, bottom - top, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void SimDesktopLayers::clear() {
    wallpaper_ = {};
    windows_.clear();
    dock_ = {};
    base_ = {};
    baseParts_.clear();
    underBar_ = {};
    menuBar_ = {};
}

void SimDesktopLayers::Work::run() {
    if (!pool.empty()) {
        std::latch done(std::ptrdiff_t(pool.size()));
        for (auto& job : pool)
            QThreadPool::globalInstance()->start([&job, &done] {
                job();
                done.count_down();
            });
        done.wait();
    }
    for (auto& job : here) job();
    pool.clear();
    here.clear();
}

SimDesktopLayers::Layer SimDesktopLayers::prepare(QRect pixels, const QTransform& transform, Bands banding,
                                                  Drawing draw, Drawing text, Work& work) {
    Layer layer;
    layer.pixels = pixels;
    layer.serial = ++renders_;
    if (pixels.isEmpty()) return layer;
    // Allocated here, cleared and painted by the jobs: the image's pages are first touched there.
    layer.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // Drawn where it would be on the whole device, so the cached pixels are the direct ones.
    const QTransform placed = transform * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    uchar* const bits = layer.image.bits();
    const qsizetype bytesPerLine = layer.image.bytesPerLine();
    const QSize size = pixels.size();
    auto paint = [bits, bytesPerLine, size, placed](int top, int bottom, bool clip, const Drawing& drawing, bool clear) {
        QImage image = rows(bits, size.width(), bytesPerLine, clip ? 0 : top, bottom);
        QPainter p(&image);
        if (clip) p.setClipRect(QRect(0, top, size.width(), bottom - top));
        if (clear) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(0, clip ? top : 0, size.width(), bottom - top), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        SimDesktopPainter::prepare(p);
        p.setTransform(clip ? placed : placed * QTransform::fromTranslate(0, -top));
        drawing(p);
    };
    const auto shared = std::make_shared<const Drawing>(std::move(draw));
    for (const auto& [top, bottom] : bands(size))
        work.pool.push_back([paint, shared, clip = banding == Bands::clipped, top = top, bottom = bottom] {
            paint(top, bottom, clip, *shared, true);
        });
    if (text)
        work.here.push_back([paint, text = std::move(text), height = size.height()] {
            paint(0, height, false, text, false);
        });
    return layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::wallpaper(const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                                                           QSize size, const QTransform& transform, Work& work) {
    Wallpaper& w = wallpaper_;
    if (w.layer.serial && w.screens == picture.screens && w.mainScreen == layout.mainScreen && w.size == size &&
        w.transform == transform)
        return w.layer;
    w.screens = picture.screens;
    w.mainScreen = layout.mainScreen;
    w.size = size;
    w.transform = transform;
    w.layer = prepare(QRect(QPoint(0, 0), size), transform, Bands::clipped, [&picture, &layout, size](QPainter& p) {
        p.save();
        p.resetTransform();
        p.fillRect(QRect(QPoint(0, 0), size), QColor(22, 22, 26));
        p.restore();
        SimDesktopPainter::paintWallpapers(p, picture, layout);
    }, {}, work);
    return w.layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::window(const SimDesktopPicture& picture,
                                                        const SimDesktopLayout::WindowFrame& frame, bool key,
                                                        const QTransform& transform, std::vector<Window>& used,
                                                        Work& work) {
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
    w.layer = prepare(
        pixels, transform, Bands::cut,
        [&picture, &frame, key](QPainter& p) { SimDesktopPainter::paintWindowFrame(p, picture, frame, key); },
        [&picture, &frame, key](QPainter& p) { SimDesktopPainter::paintWindowTitle(p, picture, frame, key); }, work);
    used.push_back(std::move(w));
    return used.back().layer;
}

const SimDesktopLayers::Layer& SimDesktopLayers::dock(const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                                                      const QTransform& transform, Work& work) {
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
    // Its few texts are drawn on the pool too: one thread loads the fonts for them while the others
    // paint no text.
    d.layer = prepare(pixels, transform, Bands::cut,
                      [&picture, &layout](QPainter& p) { SimDesktopPainter::paintDock(p, picture, layout); }, {},
                      work);
    return d.layer;
}

void SimDesktopLayers::paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                             int openItem, const QRegion& region) {
    QPaintDevice* device = painter.device();
    // The pixels per point of where the painting lands: a widget rendered into an image of its
    // own (a screenshot) paints that image's pixels, not its screen's.
    QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : device;
    const double dpr = target ? target->devicePixelRatioF() : 1.0;
    const QSize logical = device ? QSize(device->width(), device->height()) : QSize();
    const QSize pixels = (QSizeF(logical) * dpr).toSize();
    const QTransform transform = SimDesktopPainter::transform(layout) * QTransform::fromScale(dpr, dpr);

    // The layers, reused where what they show is unchanged; the others are rendered together.
    Work work;
    std::vector<const Layer*> parts;
    parts.push_back(&wallpaper(picture, layout, pixels, transform, work));
    const std::size_t key = SimDesktopPainter::keyWindow(picture);
    std::vector<Window> used;
    // Reserved, so the layers the jobs paint stay where they are.
    used.reserve(layout.windows.size());
    for (const auto& f : layout.windows) window(picture, f, f.index == key, transform, used, work);
    windows_ = std::move(used);
    for (const auto& w : windows_) parts.push_back(&w.layer);
    parts.push_back(&dock(picture, layout, transform, work));
    work.run();

    // Where the menu bar is, in the device's logical pixels and in its pixels.
    const QRect bar = layout.menuBar.isEmpty() ? QRect()
                                               : SimDesktopPainter::transform(layout).mapRect(layout.menuBar).toAlignedRect()
                                                     .intersected(QRect(QPoint(0, 0), logical));
    const QRect barPixels(QPointF(bar.topLeft() * dpr).toPoint(), QSizeF(QSizeF(bar.size()) * dpr).toSize());

    std::vector<int> serials;
    for (const Layer* part : parts) serials.push_back(part->serial);
    if (serials != baseParts_ || base_.size() != pixels || barPixels != underBar_.rect) {
        // Composed band by band as well: the wallpaper's rows copied, the layers over them, the rows
        // under the menu bar kept as they are then, and the bezels between the screens over all.
        const QImage& bottom = parts.front()->image;
        if (base_.size() != pixels) base_ = QImage(pixels, bottom.format());
        const UnderBar before = std::exchange(underBar_, UnderBar{barPixels, {}, underBar_.serial});
        if (!barPixels.isEmpty()) underBar_.image = QImage(barPixels.size(), bottom.format());
        uchar* const bits = base_.bits();
        const qsizetype bytesPerLine = base_.bytesPerLine();
        uchar* const under = underBar_.image.isNull() ? nullptr : underBar_.image.bits();
        const qsizetype underLine = underBar_.image.bytesPerLine();
        for (const auto& [top, end] : bands(pixels))
            work.pool.push_back([&, bits, bytesPerLine, under, underLine, top = top, end = end] {
                const QRect band(0, top, pixels.width(), end - top);
                std::memcpy(bits + top * bytesPerLine, bottom.constScanLine(top), std::size_t((end - top) * bytesPerLine));
                QImage image = rows(bits, pixels.width(), bytesPerLine, top, end);
                QPainter p(&image);
                for (std::size_t i = 1; i < parts.size(); ++i)
                    if (!parts[i]->image.isNull() && parts[i]->pixels.intersects(band))
                        p.drawImage(parts[i]->pixels.topLeft() - QPoint(0, top), parts[i]->image);
                if (under)
                    for (int y = std::max(top, barPixels.top()); y < std::min(end, barPixels.bottom() + 1); ++y)
                        std::memcpy(under + (y - barPixels.top()) * underLine,
                                    bits + y * bytesPerLine + barPixels.left() * 4, std::size_t(barPixels.width() * 4));
                SimDesktopPainter::prepare(p);
                p.setTransform(transform * QTransform::fromTranslate(0, -top));
                SimDesktopPainter::paintBezels(p, picture);
            });
        work.run();
        base_.setDevicePixelRatio(dpr);
        baseParts_ = std::move(serials);
        // Most changes lie below the menu bar and leave it as it is.
        if (before.rect != underBar_.rect || before.image != underBar_.image) ++underBar_.serial;
    }

    // The menu bar over the rows under it, with the bezels where they cross it, as the desktop
    // shows it; rendered again when anything of it changes.
    const MenuBar::Shows shows{picture.frontAppName, picture.statusItems, picture.clockText, picture.screens,
                               layout.menuBar, layout.appMenu, layout.statusItems, layout.clock,
                               SimDesktopPainter::transform(layout), openItem, dpr, underBar_.serial};
    if (!underBar_.image.isNull() && (menuBar_.image.isNull() || !(menuBar_.shows == shows))) {
        menuBar_.shows = shows;
        menuBar_.image = underBar_.image.copy();
        menuBar_.image.setDevicePixelRatio(dpr);
        const QTransform placed =
            SimDesktopPainter::transform(layout) * QTransform::fromTranslate(-bar.left(), -bar.top());
        {
            QPainter p(&menuBar_.image);
            SimDesktopPainter::prepare(p);
            p.setTransform(placed);
            SimDesktopPainter::paintMenuBar(p, picture, layout, openItem);
        }
        // The bezels' antialiased lines go in single pixels: on this thread Qt would spread each
        // line of them over its pool, waking every thread of it each minute. One job draws them.
        work.pool.push_back([&picture, placed, dpr, size = barPixels.size(), bits = menuBar_.image.bits(),
                             bytesPerLine = menuBar_.image.bytesPerLine()] {
            QImage image = rows(bits, size.width(), bytesPerLine, 0, size.height());
            image.setDevicePixelRatio(dpr);
            QPainter p(&image);
            SimDesktopPainter::prepare(p);
            p.setTransform(placed);
            SimDesktopPainter::paintBezels(p, picture);
        });
        work.run();
        ++menuBarRenders_;
    } else if (underBar_.image.isNull()) {
        menuBar_ = {};
    }

    // Nothing but copies: the base and the menu bar are opaque everywhere.
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion area = region.isEmpty() ? QRegion(QRect(QPoint(0, 0), logical)) : region;
    const auto copy = [&](const QImage& from, QPoint origin, const QRegion& part) {
        for (const QRect& r : part) {
            const QRect source(QPointF((r.topLeft() - origin) * dpr).toPoint(), QSizeF(QSizeF(r.size()) * dpr).toSize());
            painter.drawImage(QPointF(r.topLeft()), from, QRectF(source));
        }
    };
    copy(base_, QPoint(0, 0), area.subtracted(menuBar_.image.isNull() ? QRegion() : QRegion(bar)));
    if (!menuBar_.image.isNull()) copy(menuBar_.image, bar.topLeft(), area.intersected(bar));
    painter.restore();
}

}  // namespace ovinta
