#pragma once
// The feedback every clickable element of a board gives: a soft plate behind it while the
// pointer is over it or it is pressed, and for icon buttons a small lift. Hover comes from the
// board's widget pointer (the element's target is the active one), never from the toolkit.
// A plain value: the button item fills in its state and draws what it answers.
#include "model/widget_sizing.h"
#include "panel/widget_hover.h"

#include <QRectF>

#include <optional>

namespace ovinta {

struct WidgetFeedback {
    static constexpr double liftScale = 1.045;
    static constexpr double liftOffset = -1.5;  // points, upwards
    static constexpr double liftSeconds = 0.095;

    // The element is an icon button (larger corners, may lift).
    bool icon = false;
    // The element draws its own selection plate (a glyph); none is drawn here.
    bool glyph = false;
    bool pressed = false;
    WidgetSizing sizing;
    WidgetHover response = WidgetHover::lift;
    // The board's pointer tracker is there (none in previews and the layout editor).
    bool tracking = false;
    // The tracker's active target is this element's.
    bool pointerOver = false;
    bool enabled = true;
    bool reduceMotion = false;
    bool increaseContrast = false;

    bool hovered() const { return enabled && tracking && pointerOver; }
    bool lifted() const {
        return hovered() && icon && response == WidgetHover::lift && !reduceMotion && !pressed;
    }
    bool plateShown() const { return !glyph && (hovered() || pressed); }
    // What a glyph inside the element reads to turn its own plate on.
    bool glyphSelected() const { return glyph && (hovered() || pressed); }
    // The hit target for the tracker is placed only while it can be hovered.
    bool placesTarget() const { return tracking && enabled; }

    double scale() const { return lifted() ? liftScale : 1; }
    double offset() const { return lifted() ? liftOffset : 0; }
    // The lift eases out over this long; none with Reduce Motion.
    std::optional<double> animationSeconds() const {
        return reduceMotion ? std::nullopt : std::optional<double>(liftSeconds);
    }

    double plateRadius() const { return icon ? 10 : 8; }
    double fillOpacity() const { return pressed ? 0.21 : 0.13; }
    double borderOpacity() const { return increaseContrast ? 0.75 : 0.21; }
    // How far an icon button's plate reaches beyond it: the tile's padding up to 6, 2 without one.
    double plateOutset() const;
    // The plate for an element with that frame.
    QRectF plate(const QRectF& frame) const;
};

// The button style of board elements: `glyph` buttons always count as icon buttons.
struct WidgetButtonStyle {
    bool icon = false;
    bool glyph = false;

    WidgetFeedback feedback() const {
        WidgetFeedback f;
        f.icon = icon || glyph;
        f.glyph = glyph;
        return f;
    }

    friend bool operator==(const WidgetButtonStyle&, const WidgetButtonStyle&) = default;
};

}  // namespace ovinta
