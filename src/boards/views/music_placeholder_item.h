#pragma once
// The music tile's content until the music widget is given: the module's symbol over its title,
// in the middle of the tile.
#include "panel/widget_environment.h"

#include <QGraphicsObject>

namespace ovinta {

class TileLabelItem;

class MusicPlaceholderItem : public QGraphicsObject {
    Q_OBJECT
public:
    MusicPlaceholderItem(QSizeF size, const WidgetEnvironment& environment, bool mirror, QGraphicsItem* parent = nullptr);

    bool mirror() const { return mirror_; }
    TileLabelItem* title() const { return title_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF size_;
    bool mirror_;
    TileLabelItem* title_ = nullptr;
};

}  // namespace ovinta
