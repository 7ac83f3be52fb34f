#pragma once
// The hover quit button: a red circle with a heavy white minus and a thin white inner ring, a
// soft shadow, `side` points square with 2 points of padding; the circle is the hit area. A
// click runs the action. Accessibility label and tooltip "Avslutningsvalg for <name>".
#include <QGraphicsObject>

#include <functional>

namespace ovinta {

class QuitButtonItem : public QGraphicsObject {
    Q_OBJECT
public:
    QuitButtonItem(QString name, double side, std::function<void()> action, QGraphicsItem* parent = nullptr);

    const QString& name() const { return name_; }
    double side() const { return side_; }
    QString accessibilityLabel() const;
    // The circle, in the item's coordinates.
    QRectF circle() const;
    // Runs the action (what a click does).
    void trigger();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString name_;
    double side_;
    std::function<void()> action_;
};

}  // namespace ovinta
