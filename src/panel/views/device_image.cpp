#include "panel/views/device_image.h"

#include "runtime/checked_geometry.h"
#include "runtime/pool_jobs.h"

#include <QCache>
#include <QCoreApplication>
#include <QPaintEngine>

#include <cmath>

namespace ovinta {

namespace {
// Device pixels are whole numbers; scales closer than this are the same.
bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

// Qt's raster engine hands a blend of 96 rows or more through a clip of several rectangles to its
// thread pool, however narrow the rows, and waits for it; for the parts a repaint draws that
// costs more than the blend, on a busy machine many times more. Under a clip of one rectangle it
// copies the rows straight, so each exposed rectangle is drawn under its own.
constexpr int bandRows = 64;

// A large blend is bound by memory, which one thread alone moves a fraction of: it goes to Qt's
// pool in bands of rows (up to four, of this many pixels at least), each thread drawing its own
// straight into the device's pixels while this one waits.
constexpr qint64 poolPixels = qint64(1) << 19;
constexpr int mostBands = 4;

// Draws `image` with its top-left pixel on the device pixel `at` (the painter's transform puts it
// there), only what the paint engine's `clip` (none: all) leaves visible.
void blit(QPainter& p, const QImage& image, QPoint at, const QRegion& clip) {
    const QRect whole(at, image.size());
    const auto draw = [&](const QRect& visible) {
        p.drawImage(QPointF(visible.topLeft() - at), image, QRectF(visible.translated(-at)));
    };
    if (p.hasClipping()) {
        // A clip of the item's own may be any shape: bands stay below the hand-over.
        const QRect visible = clip.isEmpty() ? whole : whole & clip.boundingRect();
        for (int y = visible.top(); y <= visible.bottom(); y += bandRows)
            draw(QRect(visible.left(), y, visible.width(), std::min(bandRows, visible.bottom() + 1 - y)));
        return;
    }
    if (clip.rectCount() <= 1) {
        if (const QRect visible = clip.isEmpty() ? whole : whole & clip.boundingRect(); !visible.isEmpty()) draw(visible);
        return;
    }
    for (const QRect& visible : clip & whole) {
        p.save();
        p.setClipRect(visible.translated(-at));
        draw(visible);
        p.restore();
    }
}

// The item's origin on the device, split into whole pixels and the fraction of one (kept to a
// 256th, which no drawing here can tell apart).
struct Placement {
    QPoint pixel;
    int phaseX = 0;
    int phaseY = 0;
};
Placement placement(const QTransform& device) {
    const double fx = std::round(device.dx() * 256), fy = std::round(device.dy() * 256);
    const double px = std::floor(fx / 256), py = std::floor(fy / 256);
    return Placement{QPoint(checkedCast<int>(px), checkedCast<int>(py)), checkedCast<int>(fx - 256 * px),
                     checkedCast<int>(fy - 256 * py)};
}

struct Kept {
    struct Piece {
        QImage image;
        QPoint offset;  // from the item origin's whole pixel
    };
    std::vector<Piece> pieces;
};

// The main thread's store of kept drawings, by key, scale and phase; its cost is in bytes.
QCache<QByteArray, Kept>& kept() {
    static QCache<QByteArray, Kept>* cache = [] {
        auto* c = new QCache<QByteArray, Kept>(DeviceImage::keptBytes);
        qAddPostRoutine([] { kept().clear(); });
        return c;
    }();
    return *cache;
}

// A number's bytes as they are: keys are built at every paint of a kept part, and printing
// doubles exactly costs more than the look-up.
template <typename T>
void appendRaw(QByteArray& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

QByteArray keptKey(const DeviceImage::Key& key, const QTransform& device) {
    const Placement p = placement(device);
    QByteArray out = key.bytes();
    out += '|';
    appendRaw(out, device.m11());
    appendRaw(out, device.m22());
    appendRaw(out, p.phaseX);
    appendRaw(out, p.phaseY);
    return out;
}
}  // namespace

DeviceImage::Key& DeviceImage::Key::operator<<(double value) {
    bytes_ += 'd';
    appendRaw(bytes_, value);
    return *this;
}

DeviceImage::Key& DeviceImage::Key::operator<<(qint64 value) {
    bytes_ += 'i';
    appendRaw(bytes_, value);
    return *this;
}

DeviceImage::Key& DeviceImage::Key::operator<<(const QString& text) {
    bytes_ += 's';
    appendRaw(bytes_, qint64(text.size()));
    bytes_.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    return *this;
}

DeviceImage::Key& DeviceImage::Key::operator<<(const QColor& colour) {
    bytes_ += 'c';
    appendRaw(bytes_, quint64(colour.rgba64()));
    return *this;
}

bool DeviceImage::recall(const Key& key, const QTransform& device) {
    if (!keepable(device)) return false;
    const Kept* found = kept().object(keptKey(key, device));
    if (!found) return false;
    pieces_.clear();
    scaleX_ = device.m11();
    scaleY_ = device.m22();
    rendered_ = true;
    device_ = device;
    const QPoint origin = placement(device).pixel;
    const QTransform toItem = device.inverted();
    for (const auto& piece : found->pieces)
        pieces_.push_back(Piece{piece.image, toItem.map(QPointF(origin + piece.offset))});
    return true;
}

void DeviceImage::keep(const Key& key) const {
    if (!rendered_) return;
    auto entry = std::make_unique<Kept>();
    const QPoint origin = placement(device_).pixel;
    qsizetype bytes = 64;
    for (const auto& piece : pieces_) {
        const QPointF at = device_.map(piece.anchor);
        entry->pieces.push_back(Kept::Piece{piece.image, checkedPoint(at) - origin});
        bytes += piece.image.sizeInBytes();
    }
    kept().insert(keptKey(key, device_), entry.release(), std::max<qsizetype>(bytes, 1));
}

void DeviceImage::ensure(const Key& key, const QTransform& device, const std::function<void()>& render) {
    if (fits(device) || recall(key, device)) return;
    render();
    keep(key);
}

void DeviceImage::forgetKept() { kept().clear(); }

bool DeviceImage::keepable(const QTransform& device) {
    return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

QRect DeviceImage::pixelsOf(const QTransform& device, const QRectF& bounds) {
    if (bounds.isEmpty()) return {};
    const QRectF area = device.mapRect(bounds);
    const double left = std::floor(area.left());
    const double top = std::floor(area.top());
    return QRect(checkedCast<int>(left), checkedCast<int>(top), checkedCast<int>(std::ceil(area.right()) - left),
                 checkedCast<int>(std::ceil(area.bottom()) - top));
}

std::vector<QRect> DeviceImage::ring(const QRect& all, int corner, int edge) {
    if (2 * corner >= all.width() || 2 * corner >= all.height() || edge >= corner) return {all};
    const int l = all.left(), t = all.top(), w = all.width(), h = all.height();
    const int r = l + w - corner, b = t + h - corner;
    return {QRect(l, t, corner, corner),
            QRect(r, t, corner, corner),
            QRect(l, b, corner, corner),
            QRect(r, b, corner, corner),
            QRect(l + corner, t, w - 2 * corner, edge),
            QRect(l + corner, t + h - edge, w - 2 * corner, edge),
            QRect(l, t + corner, edge, h - 2 * corner),
            QRect(l + w - edge, t + corner, edge, h - 2 * corner)};
}

bool DeviceImage::fits(const QTransform& device) const {
    return rendered_ && keepable(device) && same(device.m11(), scaleX_) && same(device.m22(), scaleY_);
}

bool DeviceImage::isNull() const {
    for (const auto& piece : pieces_)
        if (!piece.image.isNull()) return false;
    return true;
}

void DeviceImage::render(const QTransform& device, const QRectF& bounds, const Draw& draw) {
    render(device, std::vector<QRect>{keepable(device) ? pixelsOf(device, bounds) : QRect()}, draw);
}

void DeviceImage::render(const QTransform& device, const std::vector<QRect>& pieces, const Draw& draw) {
    ++renders_;
    pieces_.clear();
    scaleX_ = device.m11();
    scaleY_ = device.m22();
    rendered_ = keepable(device);
    device_ = device;
    if (!rendered_) return;
    const QTransform toItem = device.inverted();
    for (const QRect& pixels : pieces) {
        if (pixels.isEmpty()) continue;
        Piece piece{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied), toItem.map(QPointF(pixels.topLeft()))};
        piece.image.fill(Qt::transparent);
        QPainter p(&piece.image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        p.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        draw(p);
        p.end();
        pieces_.push_back(std::move(piece));
    }
}

bool DeviceImage::paint(QPainter& p) const {
    Run run(p);
    if (!run.add(*this, p.deviceTransform(), p.opacity())) return false;
    run.draw();
    return true;
}

bool DeviceImage::Run::add(const DeviceImage& image, const QTransform& device, double opacity) {
    if (!image.fits(device)) return false;
    if (image.pieces_.empty()) return true;
    // Every piece moves onto whole pixels by the same amount: they were rendered at one position.
    const QPointF first = device.map(image.pieces_.front().anchor);
    const QPointF snap(std::floor(first.x() + 0.5) - first.x(), std::floor(first.y() + 0.5) - first.y());
    for (const auto& piece : image.pieces_)
        blits_.push_back(Blit{piece.image, checkedPoint(device.map(piece.anchor) + snap), opacity});
    return true;
}

void DeviceImage::Run::draw() {
    if (blits_.empty()) return;
    QPainter& p = painter_;
    const QRegion clip = p.paintEngine() ? p.paintEngine()->systemClip() : QRegion();
    if (!drawOnPool(clip)) {
        p.save();
        // Pixels land on pixels: without smoothing Qt copies them straight instead of sampling.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // From device pixels to the painter's coordinates, whatever lies under its world
        // transform (the pixel ratio, the widget's offset in its window).
        const QTransform toWorld = p.deviceTransform().inverted() * p.worldTransform();
        for (const Blit& b : blits_) {
            if (p.opacity() != b.opacity) p.setOpacity(b.opacity);
            p.setWorldTransform(QTransform::fromTranslate(b.at.x(), b.at.y()) * toWorld);
            blit(p, b.image, b.at, clip);
        }
        p.restore();
    }
    blits_.clear();
}

bool DeviceImage::Run::mayGoToPool(const QRegion& visible) {
    qint64 area = 0;
    for (const QRect& r : visible) area += qint64(r.width()) * r.height();
    return area >= 2 * poolPixels;
}

// On the pool when the run is large and the painter draws plain pixels into an image, unclipped
// by anything but the engine's own `clip` (in device pixels; none: all).
bool DeviceImage::Run::drawOnPool(const QRegion& clip) {
    QPainter& p = painter_;
    qint64 pixels = 0;
    for (const Blit& b : blits_) pixels += qint64(b.image.width()) * b.image.height();
    // Most runs are one small part: they leave before any region is worked out.
    if (pixels < 2 * poolPixels || p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    auto* device = target && target->devType() == QInternal::Image ? static_cast<QImage*>(target) : nullptr;
    if (!device || (device->format() != QImage::Format_RGB32 && device->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QRegion visible = clip.isEmpty() ? QRegion(device->rect()) : clip & device->rect();
    qint64 area = 0;
    for (const QRect& r : visible)
        for (const Blit& b : blits_) {
            const QRect seen = r & QRect(b.at, b.image.size());
            area += qint64(seen.width()) * seen.height();
        }
    // Fewer rows are not worth a thread's wake-up.
    const int bands = int(std::min<qint64>(mostBands, area / poolPixels));
    if (bands < 2) return false;
    // The painter's engine made the pixels its own when it began (nothing shares them): they are
    // written through as it writes them, with no copy, while it waits.
    uchar* bits = const_cast<uchar*>(device->constBits());
    // Each band takes its share of the rows of every visible rectangle, and draws there every
    // image in the run's order: no pixel is in two bands.
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < bands; ++i)
        jobs.emplace_back([&, i] {
            QImage pixels(bits, device->width(), device->height(), device->bytesPerLine(), device->format());
            QPainter q(&pixels);
            for (const QRect& r : visible) {
                const int top = r.top() + r.height() * i / bands;
                const QRect band(r.left(), top, r.width(), r.top() + r.height() * (i + 1) / bands - top);
                if (band.isEmpty()) continue;
                for (const Blit& b : blits_) {
                    const QRect seen = band & QRect(b.at, b.image.size());
                    if (seen.isEmpty()) continue;
                    q.setOpacity(b.opacity);
                    q.drawImage(seen.topLeft(), b.image, seen.translated(-b.at));
                }
            }
        });
    runOnPool(jobs);
    return true;
}

void DeviceImage::clear() {
    pieces_.clear();
    scaleX_ = scaleY_ = 0;
    rendered_ = false;
}

QImage* DeviceImage::pixels() { return pieces_.empty() ? nullptr : &pieces_.front().image; }

}  // namespace ovinta
