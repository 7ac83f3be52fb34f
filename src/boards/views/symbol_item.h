#pragma once
// A system symbol in a square of a tile, tinted, drawn from an image made once.
#include <QGraphicsObject>
#include <QImage>

namespace ovinta {

class SymbolItem : public QGraphicsObject {
    Q_OBJECT
public:
    SymbolItem(const QString& symbol, double side, const QColor& color, QGraphicsItem* parent = nullptr);

    const QString& symbol() const { return symbol_; }

    QRectF boundingRect() const override { return {0, 0, side_, side_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString symbol_;
    double side_;
    QImage image_;
};

}  // namespace ovinta
