#include "platform/sim/views/sim_desktop_layers.h"

#include "platform/sim/views/sim_desktop_painter.h"
#include "runtime/checked_geometry.h"
#include "runtime/pool_jobs.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace ovinta {
namespace {

// Qt spreads a large fill over its pool's threads when it is painted outside them, each fill
// waking them all, and a pool thread that draws text first loads the fonts for itself, under a
// lock the others wait for. So the base is composed in bands of rows, each a job on the pool
// painted there on its own, and the places with text by two more.
constexpr int pixelsPerBand = 1 << 18;

// Rows [top, bottom) of each band of an image `size` large; the rows of `own` (the Dock, whose
// texts one thread draws best) are a band of their own.
std::vector<std::pair<int, int>> bands(QSize size, const QRect& own = {}) {
    const qint64 area = qint64(size.width()) * size.height();
    const int count = int(std::clamp<qint64>(area / pixelsPerBand, 1, std::max(1, size.height())));
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) starts.push_back(size.height() * i / count);
    if (!own.isEmpty()) {
        std::erase_if(starts, [&](int top) { return top > own.top() && top <= own.bottom(); });
        for (int top : {own.top(), own.bottom() + 1}) starts.push_back(std::clamp(top, 0, size.height()));
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::erase(starts, size.height());
    std::vector<std::pair<int, int>> rows;
    for (std::size_t i = 0; i < starts.size(); ++i)
        rows.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1] : size.height());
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

// Draws `part` (all it covers) over transparency into `into` (made large enough), for the rows
// `pieces` need; answers where on the device the image's top left is. The rows are drawn from
// where the part begins, whatever piece of them is needed: gradients and scaled images step along
// a row from its start, and a row begun elsewhere rounds some steps differently. And a few pixels
// past the pieces' other edges: a thin line cut off at the image's edge is drawn a level apart
// next to it.
QPoint drawPart(QImage& into, const QRegion& pieces, const QRect& part, const QTransform& toDevice,
                const std::function<void(QPainter&)>& draw) {
    constexpr int margin = 4;
    const QRect bounds = pieces.boundingRect();
    const QRect drawn(QPoint(part.left(), std::max(part.top(), bounds.top() - margin)),
                      QPoint(std::min(part.right(), bounds.right() + margin),
                             std::min(part.bottom(), bounds.bottom() + margin)));
    if (into.width() < drawn.width() || into.height() < drawn.height())
        into = QImage(std::max(into.width(), drawn.width()), std::max(into.height(), drawn.height()),
                      QImage::Format_ARGB32_Premultiplied);
    QImage image(into.bits(), drawn.width(), drawn.height(), into.bytesPerLine(), into.format());
    image.fill(Qt::transparent);
    QPainter p(&image);
    SimDesktopPainter::prepare(p);
    p.setTransform(toDevice * QTransform::fromTranslate(-drawn.left(), -drawn.top()));
    draw(p);
    return drawn.topLeft();
}

// An image to compose into, and where on the device its top left lies.
struct Canvas {
    Pixels pixels;
    QPoint origin;
    uchar* at(int x, int y) const {
        return pixels.bits + (y - origin.y()) * pixels.bytesPerLine + (x - origin.x()) * 4;
    }
};

// Copies `pieces` (device pixels) from one canvas into another.
void copy(const Canvas& from, const QRegion& pieces, const Canvas& to) {
    for (const QRect& r : pieces)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(to.at(r.left(), y), from.at(r.left(), y), std::size_t(r.width() * 4));
}

// A canvas of its own over `rect`, for a place composed apart and copied in afterwards.
struct Apart {
    explicit Apart(const QRect& rect)
        : image(rect.isEmpty() ? QImage() : QImage(rect.size(), QImage::Format_ARGB32_Premultiplied)),
          canvas{Pixels(image), rect.topLeft()} {}
    Apart(const Apart&) = delete;
    Apart& operator=(const Apart&) = delete;
    Apart(Apart&&) = default;
    QImage image;
    Canvas canvas;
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

namespace {

// One composition of the base: what it draws from, and the ways of laying its parts.
class Composition {
public:
    Composition(const SimDesktopPicture& picture, const SimDesktopLayout& layout, const QTransform& toDevice,
                const std::vector<QRect>& windowPixels, const QRect& dockPixels)
        : picture_(picture), layout_(layout), toDevice_(toDevice), windows_(windowPixels), dock_(dockPixels),
          key_(SimDesktopPainter::keyWindow(picture)) {
        for (const auto& frame : layout.windows) {
            opaque_.push_back(SimDesktopPainter::opaqueInterior(picture, frame, toDevice));
            titles_.push_back(toDevice.mapRect(SimDesktopPainter::titleArea(frame)).toAlignedRect());
        }
    }
    std::size_t count() const { return windows_.size(); }
    const QRegion& opaque(std::size_t i) const { return opaque_[i]; }
    const QRect& title(std::size_t i) const { return titles_[i]; }

    // Composes `region` onto `canvas`: the wallpaper (copied from `wallpaper` where given, else
    // already there), then each part where nothing opaque above hides it, bottom to top, each
    // drawn over transparency as a layer of its own would hold it and laid over what lies below.
    // `scratch` is the calling job's own.
    void compose(const Canvas& canvas, const QRegion& region, const Canvas* wallpaper, QImage& scratch) const {
        QRegion hidden;
        std::vector<QRegion> shown(count());
        for (std::size_t i = count(); i-- > 0;) {
            shown[i] = region.intersected(windows_[i]).subtracted(hidden);
            hidden += opaque_[i].intersected(region);
        }
        if (wallpaper) copy(*wallpaper, region.subtracted(hidden), canvas);
        for (std::size_t i = 0; i < count(); ++i) {
            const auto& frame = layout_.windows[i];
            const bool key = frame.index == key_;
            // Where the title's own place is composed apart, only its edges come here.
            const bool titled = shown[i].intersects(titles_[i]);
            lay(canvas, shown[i], windows_[i], scratch, [&](QPainter& p) {
                SimDesktopPainter::paintWindowFrame(p, picture_, frame, key);
                if (titled) SimDesktopPainter::paintWindowTitle(p, picture_, frame, key);
            });
        }
        lay(canvas, region.intersected(dock_), dock_, scratch,
            [&](QPainter& p) { SimDesktopPainter::paintDock(p, picture_, layout_); });
    }

private:
    // Lays `part` (all it covers) onto `canvas` where `pieces` say, drawn once for them all.
    void lay(const Canvas& canvas, const QRegion& pieces, const QRect& part, QImage& scratch,
             const std::function<void(QPainter&)>& draw) const {
        if (pieces.isEmpty()) return;
        const QPoint origin = drawPart(scratch, pieces, part, toDevice_, draw);
        QImage target = canvas.pixels.image();
        QPainter p(&target);
        for (const QRect& piece : pieces)
            p.drawImage(piece.topLeft() - canvas.origin, scratch, QRect(piece.topLeft() - origin, piece.size()));
    }

    const SimDesktopPicture& picture_;
    const SimDesktopLayout& layout_;
    const QTransform& toDevice_;
    const std::vector<QRect>& windows_;
    const QRect dock_;
    const std::size_t key_;
    std::vector<QRegion> opaque_;
    std::vector<QRect> titles_;
};

}  // namespace

void SimDesktopLayers::compose(const QRegion& area, const Composed& next, const SimDesktopPicture& picture,
                               const SimDesktopLayout& layout) {
    const QTransform& toDevice = next.transform;
    // Only a composition that reaches the rows under the menu bar can change them.
    const bool underTouched = underBar_.rect != next.underBar || area.intersects(next.underBar);
    const QImage underBefore = underTouched ? underBar_.image.copy() : QImage();
    if (base_.size() != next.pixels) base_ = QImage(next.pixels, QImage::Format_ARGB32_Premultiplied);
    if (underBar_.rect != next.underBar) {
        underBar_.rect = next.underBar;
        underBar_.image = next.underBar.isEmpty() ? QImage() : QImage(next.underBar.size(), base_.format());
    }
    std::vector<QRect> windowPixels;
    for (const Part& w : next.windows) windowPixels.push_back(w.pixels);
    const Composition composition(picture, layout, toDevice, windowPixels, next.dock.pixels);
    const Canvas base{Pixels(base_), QPoint(0, 0)};
    const QRect device(QPoint(0, 0), next.pixels);

    // The wallpaper in bands of whole rows: a gradient's steps are counted from where its rows
    // begin, so it is never drawn from the middle of a row. Where the whole base is composed it
    // goes straight into it, each band before the rest of the band; elsewhere it is copied from an
    // image of its own, made the first time it is needed and kept while the screens stay the same.
    const bool whole = area == QRegion(device);
    const bool wallpaperKept = wallpaper_.pixels == next.pixels && wallpaper_.transform == next.transform &&
                               wallpaper_.screens == next.screens && wallpaper_.mainScreen == next.mainScreen;
    const bool wallpaperFirst = !wallpaperKept && whole;
    std::optional<Canvas> wallpaper;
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
            runOnPool(jobs);
        }
        wallpaper = Canvas{Pixels(wallpaper_.image), QPoint(0, 0)};
    }

    // Text is drawn by two jobs only, so that only their threads load fonts: the Dock's band, and
    // one for each title where it lies inside its opaque window (nothing below shows there, only
    // the edges of windows above), composed apart and copied in once the bands are done.
    std::vector<QRegion> titles(composition.count());
    QRegion hiddenAbove;
    QRegion apart;
    for (std::size_t i = composition.count(); i-- > 0;) {
        titles[i] = composition.opaque(i).intersected(composition.title(i)).intersected(area).subtracted(hiddenAbove);
        hiddenAbove += composition.opaque(i);
        apart += titles[i];
    }
    std::vector<Apart> titleCanvases;
    titleCanvases.reserve(titles.size());
    for (const QRegion& t : titles) titleCanvases.emplace_back(t.boundingRect());

    std::vector<std::function<void()>> jobs;
    const QRegion rest = area.subtracted(apart);
    for (const auto& [top, bottom] : bands(next.pixels, next.dock.pixels)) {
        const QRegion band = rest.intersected(QRect(0, top, next.pixels.width(), bottom - top));
        if (band.isEmpty() && !wallpaperFirst) continue;
        jobs.push_back([&, band, top = top, bottom = bottom] {
            if (wallpaperFirst) paintWallpaper(base.pixels, top, bottom, toDevice, picture, layout);
            QImage scratch;
            composition.compose(base, band, wallpaper ? &*wallpaper : nullptr, scratch);
        });
    }
    jobs.push_back([&] {
        QImage scratch;
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (!titles[i].isEmpty()) composition.compose(titleCanvases[i].canvas, titles[i], nullptr, scratch);
    });
    runOnPool(jobs);
    for (std::size_t i = 0; i < titles.size(); ++i) copy(titleCanvases[i].canvas, titles[i], base);

    // The rows under the menu bar as they are before the bezels.
    if (!underBar_.image.isNull()) copy(base, area.intersected(underBar_.rect), {Pixels(underBar_.image), underBar_.rect.topLeft()});
    // The bezels last, over all that was composed, in one job: their lines go in single pixels, and
    // cut into bands each line would be walked again for every band.
    QRegion bezels;
    for (const auto& screen : picture.screens) {
        const QRect edge = toDevice.mapRect(screen.frame).toAlignedRect();
        bezels += QRegion(edge.adjusted(-2, -2, 2, 2)).subtracted(edge.adjusted(2, 2, -2, -2));
    }
    if (const QRegion crossed = area.intersected(bezels); !crossed.isEmpty())
        runOnPool({[&] {
            QImage image = base.pixels.image();
            QPainter p(&image);
            if (!whole) p.setClipRegion(crossed);
            SimDesktopPainter::prepare(p);
            p.setTransform(toDevice);
            SimDesktopPainter::paintBezels(p, picture);
        }});

    composed_ = next;
    ++compositions_;
    lastComposed_ = area;
    // Most changes lie below the menu bar and leave it as it is.
    if (underTouched && underBar_.image != underBefore) ++underBar_.serial;
}

void SimDesktopLayers::paint(QPainter& painter, const SimDesktopPicture& picture, const SimDesktopLayout& layout,
                             int openItem, const QRegion& region) {
    QPaintDevice* device = painter.device();
    // The pixels per point of where the painting lands: a widget rendered into an image of its
    // own (a screenshot) paints that image's pixels, not its screen's.
    QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : device;
    const double dpr = target ? target->devicePixelRatioF() : 1.0;
    const QSize logical = device ? QSize(device->width(), device->height()) : QSize();
    const QTransform toLogical = SimDesktopPainter::transform(layout);
    // Where the menu bar is, in the device's logical pixels and in its pixels.
    const QRect bar = layout.menuBar.isEmpty()
                          ? QRect()
                          : toLogical.mapRect(layout.menuBar).toAlignedRect().intersected(QRect(QPoint(0, 0), logical));
    const QRect barPixels(checkedPoint(QPointF(bar.topLeft()) * dpr), checkedSize(QSizeF(bar.size()) * dpr));

    // What the base shows, and where it must be composed again to show it.
    Composed next;
    next.pixels = checkedSize(QSizeF(logical) * dpr);
    next.transform = toLogical * QTransform::fromScale(dpr, dpr);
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
                               toLogical, openItem, dpr, underBar_.serial};
    if (!underBar_.image.isNull() && (menuBar_.image.isNull() || !(menuBar_.shows == shows))) {
        menuBar_.shows = shows;
        menuBar_.image = underBar_.image.copy();
        menuBar_.image.setDevicePixelRatio(dpr);
        const QTransform placed = toLogical * QTransform::fromTranslate(-bar.left(), -bar.top());
        {
            QPainter p(&menuBar_.image);
            SimDesktopPainter::prepare(p);
            p.setTransform(placed);
            SimDesktopPainter::paintMenuBar(p, picture, layout, openItem);
        }
        // The bezels' antialiased lines go in single pixels: on this thread Qt would spread each
        // line of them over its pool, waking every thread of it each minute. One job draws them.
        const Pixels pixels(menuBar_.image);
        runOnPool({[&] {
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
            const QRect source(checkedPoint(QPointF(r.topLeft() - origin) * dpr), checkedSize(QSizeF(r.size()) * dpr));
            painter.drawImage(QPointF(r.topLeft()), from, QRectF(source));
        }
    };
    copy(base_, QPoint(0, 0), area.subtracted(menuBar_.image.isNull() ? QRegion() : QRegion(bar)));
    if (!menuBar_.image.isNull()) copy(menuBar_.image, bar.topLeft(), area.intersected(bar));
    painter.restore();
}

}  // namespace ovinta
