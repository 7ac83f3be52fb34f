#pragma once
// The board's pointer surface: an invisible item behind the board's content, filling it, that
// feeds the board's WidgetPointer with every pointer move over it, whether or not a button is
// held and whichever application is active, and clears it when the pointer leaves. It watches
// the scene's own pointer events rather than hover events, so the elements above it keep theirs
// and clicks pass through. Not tracking (a preview, the layout editor): no tracker is handed out.
#include "panel/widget_pointer.h"

#include <QGraphicsObject>
#include <QPainterPath>

namespace ovinta {

class WidgetPointerSurface : public QGraphicsObject {
    Q_OBJECT
public:
    WidgetPointerSurface(QSizeF size, bool tracking, QGraphicsItem* parent = nullptr);
    ~WidgetPointerSurface() override;

    // The tracker the board's elements ask whether they are hovered: none while not tracking.
    WidgetPointer* widgetPointer() { return tracking_ ? pointer_ : nullptr; }
    bool isTracking() const { return tracking_; }
    void setTracking(bool tracking);
    void setSize(QSizeF size);

    QRectF boundingRect() const override;
    // Never hit: clicks and hover go to the items around it.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void watch(QGraphicsScene* scene);

    QSizeF size_;
    bool tracking_;
    WidgetPointer* pointer_;
    QGraphicsScene* watched_ = nullptr;
    bool inside_ = false;
};

}  // namespace ovinta
