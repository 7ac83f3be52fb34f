#pragma once
// The quick-choice bar: the search field's glass and, once revealed, one button per quick choice,
// all laid out from one number, the phase, by BarGeometry. The bar fills the width it is given at
// a height of 56. The field itself is whatever the host lays on fieldFrame(): a live search field
// in the panel, a still one in a preview. Buttons are kept by their quick choice, so a list
// changed while the bar is out moves the existing ones; at phase 0 there are none.
//
// A change of `revealed` runs the phase linearly over the motion's duration, or jumps there when
// animation is off or Reduce Motion is on. Hovering is reported only while the motion shows hints.
#include "launcher/bar_geometry.h"
#include "launcher/launcher_motion.h"
#include "launcher/launcher_shortcut.h"
#include "model/color_scheme.h"

#include <QGraphicsObject>
#include <QPropertyAnimation>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class BarGlassItem;
class QuickChoiceItem;

class LauncherBar : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal phase READ phase WRITE setPhase)
public:
    LauncherBar(std::vector<LauncherButton> buttons, std::optional<LauncherShortcut> active, bool revealed,
                const LauncherMotion& motion, double width, QGraphicsItem* parent = nullptr);
    ~LauncherBar() override;

    // The pointer entered (true) or left (false) a button.
    std::function<void(const LauncherShortcut&, bool)> point;
    // A button was pressed; may destroy the bar.
    std::function<void(const LauncherButton&)> activate;

    double width() const { return width_; }
    void setWidth(double width);
    const std::vector<LauncherButton>& buttons() const { return buttons_; }
    void setButtons(std::vector<LauncherButton> buttons);
    const std::optional<LauncherShortcut>& active() const { return active_; }
    void setActive(std::optional<LauncherShortcut> active);
    bool revealed() const { return revealed_; }
    void setRevealed(bool revealed);
    const LauncherMotion& motion() const { return motion_; }
    void setMotion(const LauncherMotion& motion);
    void setColorScheme(ColorScheme scheme);

    qreal phase() const { return phase_; }
    // Lays the bar out at `phase` at once (the animation's setter).
    void setPhase(qreal phase);
    QPropertyAnimation* phaseAnimation() const { return animation_; }
    const BarGeometry& geometry() const { return geometry_; }

    // Where the field goes, in the bar's coordinates.
    QRectF fieldFrame() const;
    BarGlassItem* fieldGlass() const { return field_; }
    // The ribbon's glass; null unless the ribbon style shows buttons.
    BarGlassItem* ribbon() const;
    // The buttons in bar order; empty at phase 0.
    const std::vector<QuickChoiceItem*>& items() const { return items_; }
    QuickChoiceItem* item(const LauncherShortcut& id) const;

    QRectF boundingRect() const override { return {0, 0, width_, BarGeometry::height}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    void fieldFrameChanged(const QRectF& frame);

private:
    void follow();
    void layout();
    void syncItems();
    void hover(QuickChoiceItem* item, bool hovered);
    void press(QuickChoiceItem* item);
    void removeItem(QuickChoiceItem* item);

    std::vector<LauncherButton> buttons_;
    std::optional<LauncherShortcut> active_;
    bool revealed_ = false;
    LauncherMotion motion_;
    double width_ = 0;
    ColorScheme scheme_ = ColorScheme::light;
    qreal phase_ = 0;
    BarGeometry geometry_;
    QPropertyAnimation* animation_;
    BarGlassItem* field_;
    BarGlassItem* ribbon_;
    std::vector<QuickChoiceItem*> items_;
};

}  // namespace ovinta
