#pragma once
// The toolbar's control for the background dimming, as a panel item: the switch "Demp
// bakgrunn" (its label before it), a slider over 0...100 at the effective strength, and the
// percentage readout. It follows the dimming's changes; the switch calls setEnabled, the slider
// adjust, and it decides nothing itself.
#include "editor/dimming_control_plan.h"
#include "model/color_scheme.h"

#include <QFont>
#include <QGraphicsObject>
#include <QLocale>
#include <QPointer>

namespace ovinta {

class EditorDimming;

class EditorDimmingControl final : public QGraphicsObject {
    Q_OBJECT
public:
    EditorDimmingControl(EditorDimming& dimming, ColorScheme scheme, QLocale locale = QLocale(),
                         QGraphicsItem* parent = nullptr);

    // At the slider's ideal width.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const DimmingControlPlan& plan() const { return plan_; }
    // The parts, in item coordinates: the switch with its label, the slider's track, the readout.
    QRectF switchRect() const;
    QRectF sliderRect() const;
    QRectF readoutRect() const;
    // The switch's help text (its tooltip).
    QString switchHelp() const { return DimmingControlPlan::help(); }
    QString sliderAccessibilityLabel() const { return DimmingControlPlan::sliderLabel(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    enum class Part { none, toggle, slider };
    void refresh();
    void slide(QPointF at);

    QPointer<EditorDimming> dimming_;
    ColorScheme scheme_;
    QLocale locale_;
    DimmingControlPlan plan_;
    QFont labelFont_;
    double labelWidth_ = 0;
    Part pressed_ = Part::none;
};

}  // namespace ovinta
