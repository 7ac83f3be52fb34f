#pragma once
// The button every clickable element of a board tile is: it tracks the press (a click is a
// release inside it), answers the board's widget pointer for hover, draws the feedback plate
// behind its label and lifts an icon label (scale 1.045, 1.5 points up, eased over 0.095 s; never
// with Reduce Motion). Its label's items go under content(), which takes the lift; the plate and
// the hit target stay outside it. The whole frame is the hit shape. A hit target for the pointer
// is placed only while there is a tracker and the button is enabled.
//
// Glyphs (WidgetGlyph) inside the label turn their own plate on while the button is hovered or
// pressed. The hover response ("pointer.widgetHover") is read on every update.
#include "panel/widget_environment.h"
#include "panel/widget_feedback.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QUuid>

#include <functional>

namespace ovinta {

class WidgetPointerTargetItem;

class WidgetButtonItem : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal lift READ lift WRITE setLift)
public:
    WidgetButtonItem(QSizeF size, WidgetButtonStyle style, const WidgetEnvironment& environment,
                     QGraphicsItem* parent = nullptr);
    ~WidgetButtonItem() override;

    // The label's parent.
    QGraphicsObject* content() const { return content_; }
    QSizeF size() const { return size_; }
    void setSize(QSizeF size);

    // An inert button (a preview's row) takes no clicks and never shows feedback.
    void setInert(bool inert);
    bool isInert() const { return inert_; }

    // The state as last drawn.
    const WidgetFeedback& feedback() const { return feedback_; }
    bool isPressed() const { return pressed_; }
    const QUuid& token() const { return token_; }
    // The pointer's hit target; null without a tracker or while disabled.
    WidgetPointerTargetItem* target() const { return target_; }
    QPropertyAnimation* liftAnimation() const { return animation_; }

    // The accessibility label (the tooltip is the item's own).
    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }

    // Runs on a click; may destroy the button.
    std::function<void()> onClick;
    // Simulates a click (accessibility's press); does nothing while disabled or inert.
    void click();

    qreal lift() const { return lift_; }
    void setLift(qreal lift);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void refresh();
    void placeTarget();
    void publishGlyphSelected(QGraphicsItem* item, bool selected);

    QSizeF size_;
    WidgetButtonStyle style_;
    WidgetEnvironment environment_;
    QUuid token_ = QUuid::createUuid();
    QGraphicsObject* content_ = nullptr;
    WidgetPointerTargetItem* target_ = nullptr;
    QPointer<QPropertyAnimation> animation_;
    WidgetFeedback feedback_;
    QString accessibilityLabel_;
    bool pressed_ = false;
    bool inert_ = false;
    qreal lift_ = 0;
};

}  // namespace ovinta
