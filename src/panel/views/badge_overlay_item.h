#pragma once
// Draws a Dock badge over an icon box: the red capsule with its one-line label (shrunk to fit
// down to 55 %, then elided) or the dot with its white border, each with a soft shadow. The item
// covers the icon box (place it at the box's top-left corner); it takes no clicks and no hover.
// paint() is also usable on its own by a tile that draws its icon itself.
#include "panel/badge_overlay.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPainter>

namespace ovinta {

class BadgeOverlayItem : public QGraphicsObject {
    Q_OBJECT
public:
    BadgeOverlayItem(double side, GalleryStyle style, QGraphicsItem* parent = nullptr);

    void setBadge(std::optional<AppBadge> badge);
    const std::optional<AppBadge>& badge() const { return badge_; }
    // True while the hover quit button shows on the tile.
    void setReplaced(bool replaced);
    bool isReplaced() const { return replaced_; }
    void setSide(double side);

    const BadgeOverlay& overlay() const { return overlay_; }

    // The badge drawn into `box` (the icon box in the painter's coordinates): its shape (the
    // shadow, the capsule or the dot with its border), then the label's text.
    static void paint(QPainter& painter, const QRectF& box, const BadgeOverlay& overlay);
    static void paintShape(QPainter& painter, const QRectF& box, const BadgeOverlay& overlay);
    static void paintLabel(QPainter& painter, const QRectF& box, const BadgeOverlay& overlay);
    // What the badge drawn into `box` covers, its shadow with it.
    static QRectF reach(const QRectF& box, const BadgeOverlay& overlay);
    // The label's font and text as drawn.
    static QFont drawnFont(const BadgeOverlay& overlay);
    static QString drawnText(const BadgeOverlay& overlay);

    QRectF boundingRect() const override;
    // Never hit: clicks and hover go to the items around it.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void relayout();

    double side_;
    GalleryStyle style_;
    std::optional<AppBadge> badge_;
    bool replaced_ = false;
    BadgeOverlay overlay_;
};

}  // namespace ovinta
