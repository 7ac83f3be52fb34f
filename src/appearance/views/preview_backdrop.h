#pragma once
// The ground behind every preview of the settings window, so that glass, transparency and tint
// can be judged against a picture, a grid, or a plain light or dark ground. The picture "Silke"
// is a resource of the bundle, read once per process.
#include "appearance/preview_pattern.h"

#include <QGraphicsItem>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace ovinta {

class Bundle;

class PreviewBackdrop {
public:
    // The grid's pitch of the "Rutenett for glass" ground.
    static constexpr double gridPitch = 16;

    // Where the picture is read from; call before the first preview draws. Without it (or
    // without the picture) the silk ground is the accent colour's gradient.
    static void install(const Bundle* bundle);
    // The picture "Silke" of a bundle; none when it is missing or unreadable.
    static std::optional<QImage> load(const Bundle* bundle);
    // The installed bundle's picture, read on first use and kept.
    static const std::optional<QImage>& artwork();

    // Fills `rect` with the pattern.
    static void paint(QPainter& painter, const QRectF& rect, PreviewPattern pattern);
    // Draws a picture scaled to fill `rect`, centred and clipped to it; none draws the accent's
    // gradient.
    static void paintPicture(QPainter& painter, const QRectF& rect, const std::optional<QImage>& picture);
    // The offsets of the grid's lines across an extent: 0, 16, 32, ... below it.
    static std::vector<double> gridLines(double extent);
};

// The backdrop as a widget that fills itself.
class PreviewBackdropWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBackdropWidget(PreviewPattern pattern = PreviewPattern::silk, QWidget* parent = nullptr);

    PreviewPattern pattern() const { return pattern_; }
    void setPattern(PreviewPattern pattern);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewPattern pattern_;
};

// The backdrop as a Graphics View item filling its rectangle; it takes no pointer.
class PreviewBackdropItem : public QGraphicsItem {
public:
    explicit PreviewBackdropItem(const QRectF& rect, PreviewPattern pattern = PreviewPattern::silk,
                                 QGraphicsItem* parent = nullptr);

    void setRect(const QRectF& rect);
    void setPattern(PreviewPattern pattern);
    PreviewPattern pattern() const { return pattern_; }

    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF rect_;
    PreviewPattern pattern_;
};

}  // namespace ovinta
