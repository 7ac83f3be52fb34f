#pragma once
// Part of an item's look kept as images of the display's own pixels: rendered once for the
// painter's device transform (item to device pixels, with the screen's pixel ratio and the view's
// scale in it), then drawn 1:1 at whole device pixels for as long as that scale holds, so a
// repaint is a blit. The images keep the sub-pixel position they were rendered at: moved by whole
// device pixels they are exact, moved by fractions (a strip gliding) they land on the nearest
// pixel. Only scales and translations are kept; a rotated or sheared painter draws the part itself.
//
// A drawing is kept in one image or in pieces: a ring along a panel's edge (its outline, the rim
// of its glass) as its corners and edges, so that the empty middle costs no memory and a repaint
// inside the panel touches none of it.
//
// What was rendered can be kept program-wide under a key of everything it was drawn from: the
// panel is built afresh for every session, and the next one with the same names, icons and look
// at the same scale finds its captions, tiles and layers ready. The store holds a bounded number
// of bytes and lets the least recently used go first.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <vector>

namespace ovinta {

class DeviceImage {
public:
    using Draw = std::function<void(QPainter&)>;

    // Whether a part can be kept for painting through `device` at all.
    static bool keepable(const QTransform& device);
    // The device pixels that `bounds` touches through `device`.
    static QRect pixelsOf(const QTransform& device, const QRectF& bounds);
    // A ring of pixels around the edge of `all` cut into pieces that do not overlap: the four
    // corners `corner` pixels square and the edges between them `edge` pixels deep (all of `all`
    // in one piece when the corners would meet).
    static std::vector<QRect> ring(const QRect& all, int corner, int edge);

    // Whether it was rendered for the scale of `device` (it may be empty: nothing to draw).
    bool fits(const QTransform& device) const;
    bool isNull() const;

    // Renders `draw` (in the item's coordinates; it covers no more than `bounds`) for painting
    // through `device`, with the render hints the panel's views use.
    void render(const QTransform& device, const QRectF& bounds, const Draw& draw);
    // The same for exactly these device pixels, one piece each (`draw` runs once per piece).
    void render(const QTransform& device, const std::vector<QRect>& pieces, const Draw& draw);
    // Draws the images with the painter's transform, moved onto whole device pixels; false
    // (nothing drawn) when they do not fit.
    bool paint(QPainter& painter) const;
    void clear();

    // Kept images bound for one painter's device, drawn in the order they were added, each as
    // `paint` would draw it. A run large enough goes to Qt's pool in bands of rows, each band
    // drawing every image in turn into its own rows: the parts of many items (a grid's tiles over
    // its surface) cost one hand-over, and the main thread blends none of them itself.
    class Run {
    public:
        explicit Run(QPainter& painter) : painter_(painter) {}
        // `image` as painted through `device` (its item's transform to the device pixels) at
        // `opacity`; false, and nothing added, when it was not rendered for that transform.
        bool add(const DeviceImage& image, const QTransform& device, double opacity);
        // Draws what was added, and empties the run.
        void draw();
        // Whether a run seen through `visible` (device pixels) can be large enough for the pool:
        // a smaller one is drawn here, each image as it would paint itself.
        static bool mayGoToPool(const QRegion& visible);

    private:
        struct Blit {
            QImage image;
            QPoint at;  // the device pixel of its top-left pixel
            double opacity = 1;
        };
        bool drawOnPool(const QRegion& clip);
        QPainter& painter_;
        std::vector<Blit> blits_;
    };

    // Everything a kept drawing was drawn from, in one key.
    class Key {
    public:
        explicit Key(const char* kind) : bytes_(kind) { bytes_ += char(0); }
        Key& operator<<(double value);
        Key& operator<<(qint64 value);
        Key& operator<<(int value) { return *this << qint64(value); }
        Key& operator<<(bool value) { return *this << qint64(value); }
        Key& operator<<(const QString& text);
        Key& operator<<(const QColor& colour);
        Key& operator<<(const QPointF& point) { return *this << point.x() << point.y(); }
        Key& operator<<(const QRectF& rect) { return *this << rect.x() << rect.y() << rect.width() << rect.height(); }
        const QByteArray& bytes() const { return bytes_; }

    private:
        QByteArray bytes_;
    };
    // Takes what was kept under `key` for this device scale and sub-pixel position; false when
    // nothing was (render, then keep()).
    bool recall(const Key& key, const QTransform& device);
    // Keeps what was last rendered under `key`.
    void keep(const Key& key) const;
    // Fits `device` when this returns: as it was, as kept under `key`, or by `render` (which
    // calls render()), then kept.
    void ensure(const Key& key, const QTransform& device, const std::function<void()>& render);
    // The kept drawings' bytes at most; what is kept already.
    static constexpr qsizetype keptBytes = 48 * 1024 * 1024;
    static void forgetKept();

    // The first piece's pixels as rendered, for a part that works on them further (premultiplied
    // ARGB; none when nothing was rendered).
    QImage* pixels();
    // The device pixel scale it was rendered for.
    double scale() const { return scaleX_; }
    // How often it was rendered.
    int renders() const { return renders_; }

private:
    struct Piece {
        QImage image;
        // The item point at the image's top-left pixel corner.
        QPointF anchor;
    };
    std::vector<Piece> pieces_;
    double scaleX_ = 0;
    double scaleY_ = 0;
    bool rendered_ = false;
    int renders_ = 0;
    // The device transform last rendered for.
    QTransform device_;
};

}  // namespace ovinta
