#pragma once
// The strip demonstration: "Vindu N av 10" with "Forrige" and "Neste", then one row per mode
// with its name in a 115-point column and a five-cell strip of numbered windows that scrolls as
// the switcher's strips do. The strips are decoration and stay out of accessibility.
#include "settings/strip_comparison.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace ovinta {

class GlassButton;
class GraphicsHost;
class NavigableStripItem;

class StripComparisonView : public QWidget {
    Q_OBJECT
public:
    // `reduceMotion`: the display's option when the demonstration was opened.
    explicit StripComparisonView(bool reduceMotion, QWidget* parent = nullptr);

    const StripComparison& comparison() const { return comparison_; }
    QLabel* counter() const { return counter_; }
    GlassButton* previousButton() const { return previous_; }
    GlassButton* nextButton() const { return next_; }
    // In the modes' order: bounded, endless.
    const std::vector<NavigableStripItem*>& strips() const { return strips_; }
    const std::vector<GraphicsHost*>& hosts() const { return hosts_; }
    const std::vector<QLabel*>& modeLabels() const { return labels_; }
    // The strips are hidden from accessibility.
    static constexpr bool stripsAccessible = false;

    // The items whose cells the strip's viewport shows now, left to right.
    static std::vector<int> shown(const NavigableStripItem& strip);

private:
    void select(int selection);

    StripComparison comparison_;
    QLabel* counter_;
    GlassButton* previous_;
    GlassButton* next_;
    std::vector<NavigableStripItem*> strips_;
    std::vector<GraphicsHost*> hosts_;
    std::vector<QLabel*> labels_;
};

}  // namespace ovinta
