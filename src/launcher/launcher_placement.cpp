/*
 * Picks a screen and fixes the panel's width, height cap and top edge once; the rectangles for
 * each wanted height are then derived from these.
 */
#include "launcher/launcher_placement.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

std::optional<LauncherPlacement> LauncherPlacement::of(const std::vector<ScreenInfo>& screens,
                                                       const std::optional<ScreenInfo>& main, QPointF pointer,
                                                       int buttonCount) {
    const auto under = std::find_if(screens.begin(), screens.end(),
                                    [&](const ScreenInfo& s) { return s.frame.contains(pointer); });
    const ScreenInfo* screen = under != screens.end() ? &*under : main ? &*main : nullptr;
    if (!screen) return std::nullopt;
    LauncherPlacement p;
    p.usable = screen->visibleFrame.adjusted(inset, inset, -inset, -inset);
    const double w = p.usable.width(), h = p.usable.height();
    // Six buttons ask for 56 × 6 + 300 = 636 and are raised to 660; seven get 692. The usable
    // width is applied last, so it wins over the minimum on a narrow screen.
    p.width = std::min(std::max(buttonWidth * buttonCount + fieldWidth, minimumWidth), w);
    p.maximumHeight = std::min(h, heightCap);
    // QRectF's top is the smallest y, the bottom edge in event space.
    p.top = std::round(p.usable.top() + 0.6 * (h - p.maximumHeight) + p.maximumHeight);
    return p;
}

QRectF LauncherPlacement::content(double height) const {
    const double h = std::min(maximumHeight, height);
    // The rectangle starts at its lower edge: with the top at 809, a height of 217 starts at 592,
    // and growing only lowers that start.
    return {std::round(usable.center().x() - width / 2), top - h, width, h};
}

QRectF LauncherPlacement::frame(double height) const {
    return content(height).adjusted(-paddingX, -paddingY, paddingX, paddingY);
}

}  // namespace ovinta
