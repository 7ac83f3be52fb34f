#pragma once
// The Graphics View host of every drawn view: a frameless, transparent QGraphicsView without
// scroll bars that shows one root item at the origin, scaled by `scale` (points to pixels), so
// hit testing and hover stay right at any zoom. It repaints only the areas of the items that
// changed, so every item's bounding rectangle must hold all that it draws.
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSizeF>

namespace ovinta {

class GraphicsHost : public QGraphicsView {
    Q_OBJECT
public:
    explicit GraphicsHost(QWidget* parent = nullptr);
    ~GraphicsHost() override;

    // Takes the item; the previous root is deleted. `size` in points.
    void setRoot(QGraphicsObject* root, QSizeF size);
    QGraphicsObject* root() const { return root_; }
    QSizeF contentSize() const { return size_; }

    // Pixels per point.
    void setScale(double scale);
    double scale() const { return scale_; }
    // The widget's size for the content at the scale.
    QSize pixelSize() const;

    // Hands every item that keeps parts of its look as images the device transform it will be
    // painted through (the view's scale, the screen's pixel ratio), so they are rendered now.
    void prepareItems();

    // The item's point in the widget's pixels.
    QPoint viewPoint(QPointF scenePoint) const { return mapFromScene(scenePoint); }

private:
    QGraphicsScene scene_;
    QPointer<QGraphicsObject> root_;
    QSizeF size_;
    double scale_ = 1;
};

}  // namespace ovinta
