#pragma once
// A stepper of the tile inspector, painted because it sits in scaled content: its label
// ("Bredde 2") with digits of equal width, then a capsule with a decrement and an increment half.
// Each half is disabled at its end of the range; a click asks for the value one step further.
#include "model/color_scheme.h"

#include <QFont>
#include <QGraphicsObject>

#include <functional>

namespace ovinta {

class EditorStepperItem final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double height = 22;
    static constexpr double segment = 22;
    static constexpr double labelGap = 6;

    EditorStepperItem(const QString& label, qint64 value, qint64 lower, qint64 upper, ColorScheme scheme,
                      QGraphicsItem* parent = nullptr);

    QString label() const { return label_; }
    qint64 value() const { return value_; }
    bool canDecrease() const { return value_ > lower_; }
    bool canIncrease() const { return value_ < upper_; }
    QRectF decreaseRect() const;
    QRectF increaseRect() const;

    // Asked with the new value.
    std::function<void(qint64 value)> onStep;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString label_;
    qint64 value_;
    qint64 lower_;
    qint64 upper_;
    ColorScheme scheme_;
    QFont font_;
    double labelWidth_ = 0;
};

}  // namespace ovinta
