#pragma once
// One button of the quick-choice bar: a circle d across (a glass drop, or a control in the
// ribbon's row) with its symbol or icon sized by the slot D, blurred and faded in by its content
// reveal, and an accent circle while its quick choice is in force. The circle is the hit and
// hover shape; it takes presses and hovering only while the bar lets it.
#include "launcher/launcher_shortcut.h"
#include "model/color_scheme.h"

#include <QGraphicsObject>

#include <array>
#include <functional>

namespace ovinta {

class QuickChoiceItem : public QGraphicsObject {
    Q_OBJECT
public:
    // The blur radii drawn from images made beforehand: 0, 1, ... 5 points.
    static constexpr int blurSteps = 6;

    QuickChoiceItem(LauncherButton button, QGraphicsItem* parent = nullptr);

    const LauncherButton& button() const { return button_; }
    void setButton(LauncherButton button);
    // Its place in the bar: ⌘(index + 1).
    void setIndex(int index);
    void setActive(bool active);
    // A drop has glass of its own; a ribbon's control lies on the ribbon's.
    void setGlass(bool glass);
    void setColorScheme(ColorScheme scheme);
    // The frame's diameter d, the slot D that sizes the image, the content reveal r.
    void place(double diameter, double slot, double reveal, bool hits);

    double diameter() const { return diameter_; }
    double reveal() const { return reveal_; }
    // The blur radius drawn, (1 − r) × 5 to the nearest image.
    int blurRadius() const;
    bool hitTesting() const { return hits_; }
    bool isHovered() const { return hovered_; }
    bool isActive() const { return active_; }
    bool hasGlass() const { return glass_; }
    // Accessibility.
    QString accessibilityLabel() const { return button_.title; }
    bool accessibilitySelected() const { return active_; }

    // Ends the hover without a report (the bar drops the item); whether it was hovered.
    bool endHover();

    // The hover state changed (also when the button starts or stops taking the pointer under
    // it); a press was released inside, which may destroy the item.
    std::function<void(bool)> onHover;
    std::function<void()> onPress;

    QRectF boundingRect() const override { return {0, 0, diameter_, diameter_}; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    const QImage& image(int radius);
    void dropImages();
    void refreshHover();

    LauncherButton button_;
    int index_ = 0;
    bool active_ = false, glass_ = true, hits_ = false;
    bool under_ = false;    // under the pointer, as Qt tracks it
    bool hovered_ = false;  // under it while taking the pointer
    ColorScheme scheme_ = ColorScheme::light;
    double diameter_ = 0, slot_ = 0, reveal_ = 0;
    std::array<QImage, blurSteps> images_;
};

}  // namespace ovinta
