#pragma once
// The icon frame of a grid-like board element: the icon in a `side` square, with the glyph's own
// plate behind it while its button is hovered or pressed. It takes the plate's square in the
// layout whether or not the plate shows, so nothing moves when it turns on.
#include "panel/widget_environment.h"
#include "panel/widget_glyph_geometry.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>

namespace ovinta {

class WidgetGlyph : public QGraphicsObject {
    Q_OBJECT
public:
    // `limit` is the largest plate (infinity: none). A null icon draws the neutral app symbol.
    WidgetGlyph(double side, double limit, const QImage& icon, const WidgetEnvironment& environment,
                QGraphicsItem* parent = nullptr);

    const WidgetGlyphGeometry& geometry() const { return geometry_; }
    bool glyphSelected() const { return selected_; }
    void setGlyphSelected(bool selected);
    // The icon's square in the glyph.
    QRectF iconRect() const;

    // An icon made ready once for drawing in a `side` square at two pixels per point.
    static QPixmap prepared(const QImage& icon, double side);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    WidgetGlyphGeometry geometry_;
    WidgetEnvironment environment_;
    QPixmap icon_;
    bool selected_ = false;
};

}  // namespace ovinta
