#include "platform/sim/views/sim_desktop_layers.h"

#include "platform/sim/views/sim_desktop_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <functional>
#include <latch>
#include <utility>

namespace ovinta {
namespace {

// Qt spreads a large fill over its pool's threads when it is painted outside them, each fill
// waking them all, and a pool thread that draws text first loads the fonts for itself, under a
// lock the others wait for. So the base is composed in bands of rows, each a job on the pool
// painted there on its own, and the places with text are shared among a few more.
constexpr int pixelsPerBand = 1 << 18;
constexpr int textJobs = 3;

// Rows [top, bottom) of each band of an image `size` large.
std::vector<std::pair<int, int>> bands(QSize size) {
    const qint64 area = qint64(size.width()) * size.height();
    const int count = int(std::clamp<qint64>(area / pixelsPerBand, 1, std::max(1, size.height())));
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < count; ++i) rows.emplace_back(size.height() * i / count, size.height() * (i + 1) / count);
    return rows;
}

// An image's pixels as an image that does not own them, so that jobs on other threads paint
// them without a copy being made. Taken on this thread: bits() counts the image's detaches.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(image.bits()), size(image.size()), bytesPerLine(image.bytesPerLine()), format(image.format()) {}
    QImage image() const { return QImage(bits, size.width(), size.height(), bytesPerLine, format); }
    uchar* bits;
    QSize size;
    qsizetype bytesPerLine;
    QImage::Format format;
};

// Draws the wallpaper over the rows [top, bottom) of the image at `into`, `toDevice` mapping
// window-list points to its pixels.
void paintWallpaper(const Pixels& into, int top, int bottom, const QTransform& toDevice,
                    const SimDesktopPicture& picture, const SimDesktopLayout& layout) {
    QImage image = into.image();
    QPainter p(&image);
    const QRect rows(0, top, into.size.width(), bottom - top);
    p.setClipRect(rows);
    p.fillRect(rows, QColor(22, 22, 26));
    SimDesktopPainter::prepare(p);
    p.setTransform(toDevice);
    SimDesktopPainter::paintWallpapers(p, picture, layout);
}

// Runs the jobs on Qt's pool and returns when all are done.
void runAll(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    std::latch done(std::ptrdiff_t(jobs.size()));
    for (const auto& job : jobs)
        QThreadPool::globalInstance()->start([&job, &done] {
            job();
            done.count_down();
        });
    done.wait();
}

// Which elements of `a` and of `b` belong to their longest common subsequence: what keeps its
// place relative to the others.
template <typename T>
std::pair<std::vector<bool>, std::vector<bool>> inCommon(const std::vector<T>& a, const std::vector<T>& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            longest[i][j] = a[i] == b[j] ? longest[i + 1][j + 1] + 1 : std::max(longest[i + 1][j], longest[i][j + 1]);
    std::vector<bool> inA(n), inB(m);
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a[i] == b[j]) {
            inA[i] = inB[j] = true;
            ++i;
            ++j;
        } else if (longest[i + 1][j] >= longest[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return {inA, inB};
}

// One job's way of laying a part over the base: the part drawn over transparency into a scratch
// image of the piece's size, as a layer of its own would hold it there, then laid over the base.
class Pieces {
public:
    explicit Pieces(const Pixels& base) : base_(base.image()) {}

    // `part`: all the part covers. Its rows are drawn from where it begins, whatever piece of them
    // is laid: gradients and scaled images step along a row from its start, and a row begun
    // elsewhere rounds some steps differently. And a little past the piece's end, where the
    // rasterizer gathers what lies beyond its right edge.
    void lay(const QRect& piece, const QRect& part, const QTransform& toDevice,
             const std::function<void(QPainter&)>& draw) {
        const QRect drawn(QPoint(part.left(), piece.top()),
                          QPoint(std::min(part.right(), piece.right() + 4), piece.bottom()));
        if (scratch_.width() < drawn.width() || scratch_.height() < drawn.height())
            scratch_ = QImage(std::max(scratch_.width(), drawn.width()), std::max(scratch_.height(), drawn.height()),
                              QImage::Format_ARGB32_Premultiplied);
        QImage image(scratch_.bits(), drawn.width(), drawn.height(), scratch_.bytesPerLine(), scratch_.format());
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            SimDesktopPainter::prepare(p);
            p.setTransform(toDevice * QTransform::fromTranslate(-drawn.left(), -drawn.top()));
            draw(p);
        }
        QPainter p(&base_);
        p.drawImage(piece.topLeft(), image, QRect(piece.topLeft() - drawn.topLeft(), piece.size()));
    }
    // Draws straight onto the base, clipped to `rect`.
    void paint(const QRect& rect, const QTransform& toDevice, const std::function<void(QPainter&)>& draw) {
        QPainter p(&base_);
        p.setClipRect(rect);
        SimDesktopPainter::prepare(p);
        p.setTransform(toDevice);
        draw(p);
    }

private:
    QImage base_;
    QImage scratch_;
};

}  // namespace

void SimDesktopLayers::clear() {
    base_ = {};
    composed_ = {};
    wallpaper_ = {};
    underBar_ = {};
    menuBar_ = {};
}

QRegion SimDesktopLayers::changed(const Composed& next) const {
    const QRegion all(QRect(QPoint(0, 0), next.pixels));
    if (base_.isNull() || composed_.pixels != next.pixels || composed_.transform != next.transform ||
        composed_.screens != next.screens || composed_.mainScreen != next.mainScreen ||
        composed_.underBar != next.underBar)
        return all;
    // A pixel shows what it did while the parts over it are the same, in the same order.
    QRegion area;
    const auto [kept, keeps] = inCommon(composed_.windows, next.windows);
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i]) area += composed_.windows[i].pixels;
    for (std::size_t i = 0; i < keeps.size(); ++i)
        if (!keeps[i]) area += next.windows[i].pixels;
    if (!(composed_.dock == next.dock)) area += QRegion(composed_.dock.pixels).united(next.dock.pixels);
    return area.intersected(all);
}

void SimDesktopLayers::compose(const QRegion& area, const Composed& next, const SimDesktopPicture& picture,
                               const SimDesktopLayout& layout) {
    const QTransform& toDevice = next.transform;
    const QImage underBefore = underBar_.image.copy();
    if (base_.size() != next.pixels) base_ = QImage(next.pixels, QImage::Format_ARGB32_Premultiplied);
    if (underBar_.rect != next.underBar) {
        underBar_.rect = next.underBar;
        underBar_.image = next.underBar.isEmpty() ? QImage() : QImage(next.underBar.size(), base_.format());
    }

    // Each window's place, the part of it nothing under shows through, and where its title is.
    const std::size_t key = SimDesktopPainter::keyWindow(picture);
    const std::size_t count = layout.windows.size();
    std::vector<QRegion> opaque(count);
    QRegion text = next.dock.pixels;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& frame = layout.windows[i];
        opaque[i] = SimDesktopPainter::opaqueInterior(picture, frame, toDevice);
        text += toDevice.mapRect(SimDesktopPainter::titleArea(frame)).toAlignedRect().intersected(next.windows[i].pixels);
    }
    text &= area;
    // The bezels between the screens: the few pixels around each screen's edge.
    QRegion bezels;
    for (const auto& screen : picture.screens) {
        const QRect edge = toDevice.mapRect(screen.frame).toAlignedRect();
        bezels += QRegion(edge.adjusted(-2, -2, 2, 2)).subtracted(edge.adjusted(2, 2, -2, -2));
    }
    uchar* const under = underBar_.image.isNull() ? nullptr : underBar_.image.bits();
    const qsizetype underLine = underBar_.image.bytesPerLine();

    // The wallpaper in bands of whole rows: a gradient's steps are counted from where its rows
    // begin, so it is never drawn from the middle of a row. Where the whole base is composed it
    // goes straight into it, each band before the rest of the band; elsewhere it is copied from an
    // image of its own, made the first time it is needed and kept while the screens stay the same.
    const bool whole = area == QRegion(QRect(QPoint(0, 0), next.pixels));
    const bool wallpaperKept = wallpaper_.pixels == next.pixels && wallpaper_.transform == next.transform &&
                               wallpaper_.screens == next.screens && wallpaper_.mainScreen == next.mainScreen;
    const bool wallpaperFirst = !wallpaperKept && whole;
    const QImage* wallpaper = nullptr;
    if (wallpaperFirst) {
        wallpaper_ = {};
    } else {
        if (!wallpaperKept) {
            wallpaper_ = {next.pixels, next.transform, next.screens, next.mainScreen,
                          QImage(next.pixels, QImage::Format_ARGB32_Premultiplied)};
            const Pixels into(wallpaper_.image);
            std::vector<std::function<void()>> jobs;
            for (const auto& [top, bottom] : bands(next.pixels))
                jobs.push_back([&, top = top, bottom = bottom] { paintWallpaper(into, top, bottom, toDevice, picture, layout); });
            runAll(jobs);
        }
        wallpaper = &wallpaper_.image;
    }

    const Pixels pixels(base_);

    // One rectangle of the base: each part where nothing opaque above hides it, bottom to top, then
    // the rows under the menu bar kept as they are then, and the bezels over all.
    const auto tile = [&, under, underLine, wallpaper](Pieces& pieces, const QRect& rect, bool withText) {
        QRegion hidden;
        std::vector<QRegion> shown(count);
        for (std::size_t i = count; i-- > 0;) {
            shown[i] = QRegion(rect.intersected(next.windows[i].pixels)).subtracted(hidden);
            hidden += opaque[i].intersected(rect);
        }
        if (wallpaper)
            for (const QRect& r : QRegion(rect).subtracted(hidden))
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::memcpy(pixels.bits + y * pixels.bytesPerLine + r.left() * 4,
                                wallpaper->constScanLine(y) + r.left() * 4, std::size_t(r.width() * 4));
        for (std::size_t i = 0; i < count; ++i) {
            const auto& frame = layout.windows[i];
            const bool isKey = frame.index == key;
            for (const QRect& r : shown[i])
                pieces.lay(r, next.windows[i].pixels, toDevice, [&](QPainter& p) {
                    SimDesktopPainter::paintWindowFrame(p, picture, frame, isKey);
                    if (withText) SimDesktopPainter::paintWindowTitle(p, picture, frame, isKey);
                });
        }
        if (withText && rect.intersects(next.dock.pixels))
            pieces.lay(rect.intersected(next.dock.pixels), next.dock.pixels, toDevice,
                       [&](QPainter& p) { SimDesktopPainter::paintDock(p, picture, layout); });
        if (under)
            if (const QRect kept = rect.intersected(underBar_.rect); !kept.isEmpty())
                for (int y = kept.top(); y <= kept.bottom(); ++y)
                    std::memcpy(under + (y - underBar_.rect.top()) * underLine + (kept.left() - underBar_.rect.left()) * 4,
                                pixels.bits + y * pixels.bytesPerLine + kept.left() * 4, std::size_t(kept.width() * 4));
        if (bezels.intersects(rect))
            pieces.paint(rect, toDevice, [&](QPainter& p) { SimDesktopPainter::paintBezels(p, picture); });
    };

    // Band by band, and then the places with text.
    std::vector<std::function<void()>> jobs;
    const QRegion rest = area.subtracted(text);
    for (const auto& [top, bottom] : bands(next.pixels)) {
        const QRegion band = rest.intersected(QRect(0, top, next.pixels.width(), bottom - top));
        if (band.isEmpty() && !wallpaperFirst) continue;
        jobs.push_back([&, band, top = top, bottom = bottom] {
            if (wallpaperFirst) paintWallpaper(pixels, top, bottom, toDevice, picture, layout);
            Pieces pieces(pixels);
            for (const QRect& r : band) tile(pieces, r, false);
        });
    }
    runAll(jobs);
    jobs.clear();
    const std::vector<QRect> texts(text.begin(), text.end());
    for (int j = 0; j < std::min<int>(textJobs, int(texts.size())); ++j)
        jobs.push_back([&, j] {
            Pieces pieces(pixels);
            for (std::size_t i = std::size_t(j); i < texts.size(); i += textJobs) tile(pieces, texts[i], true);
        });
    runAll(jobs);

    composed_ = next;
    ++compositions_;
    lastComposed_ = area;
    // Most changes lie below the menu bar and leave it as it is.
    if (underBar_.image != underBefore) ++underBar_.serial;
}

void SimDesktopLayers::paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                             int openItem, const QRegion& region) {
    QPaintDevice* device = painter.device();
    // The pixels per point of where the painting lands: a widget rendered into an image of its
    // own (a screenshot) paints that image's pixels, not its screen's.
    QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : device;
    const double dpr = target ? target->devicePixelRatioF() : 1.0;
    const QSize logical = device ? QSize(device->width(), device->height()) : QSize();
    // Where the menu bar is, in the device's logical pixels and in its pixels.
    const QRect bar = layout.menuBar.isEmpty() ? QRect()
                                               : SimDesktopPainter::transform(layout).mapRect(layout.menuBar).toAlignedRect()
                                                     .intersected(QRect(QPoint(0, 0), logical));
    const QRect barPixels(QPointF(bar.topLeft() * dpr).toPoint(), QSizeF(QSizeF(bar.size()) * dpr).toSize());

    // What the base shows, and where it must be composed again to show it.
    Composed next;
    next.pixels = (QSizeF(logical) * dpr).toSize();
    next.transform = SimDesktopPainter::transform(layout) * QTransform::fromScale(dpr, dpr);
    next.screens = picture.screens;
    next.mainScreen = layout.mainScreen;
    next.underBar = barPixels;
    const std::size_t key = SimDesktopPainter::keyWindow(picture);
    for (const auto& frame : layout.windows) {
        Part part;
        part.window = picture.windows[frame.index];
        part.colour = SimDesktopPainter::appColour(picture, part.window.pid);
        part.key = frame.index == key;
        part.frame = frame.frame;
        part.pixels = next.transform.mapRect(SimDesktopPainter::shadowBounds(frame.frame)).toAlignedRect();
        next.windows.push_back(std::move(part));
    }
    next.dock.apps = picture.dock;
    next.dock.items = layout.dockItems;
    next.dock.frame = layout.dock;
    if (!layout.dockItems.empty())
        next.dock.pixels = next.transform.mapRect(SimDesktopPainter::shadowBounds(layout.dock)).toAlignedRect();
    if (const QRegion area = changed(next); !area.isEmpty()) compose(area, next, picture, layout);
    base_.setDevicePixelRatio(dpr);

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
        const Pixels pixels(menuBar_.image);
        runAll({[&] {
            QImage image = pixels.image();
            image.setDevicePixelRatio(dpr);
            QPainter p(&image);
            SimDesktopPainter::prepare(p);
            p.setTransform(placed);
            SimDesktopPainter::paintBezels(p, picture);
        }});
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
