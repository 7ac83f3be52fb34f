#pragma once
// Where the launcher panel stands for one presentation, in event space (origin at the lower left
// of the main display, y up): the usable rectangle of the screen under the pointer, the content
// width, the height cap and the top edge, from which the panel grows downwards.
#include "platform/screens.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace ovinta {

struct LauncherPlacement {
    static constexpr double inset = 24;
    static constexpr double minimumWidth = 660, buttonWidth = 56, fieldWidth = 300;
    // One point under seven rows (463).
    static constexpr double heightCap = 462;
    // The root view's paddings around the content.
    static constexpr double paddingX = 18, paddingY = 4;

    QRectF usable;
    double width = 0;
    double maximumHeight = 0;
    double top = 0;

    // On the first screen whose frame holds the pointer, else the main one; none without either.
    static std::optional<LauncherPlacement> of(const std::vector<ScreenInfo>& screens,
                                               const std::optional<ScreenInfo>& main, QPointF pointer,
                                               int buttonCount);
    // The content for a wanted height, capped; centred under the fixed top edge.
    QRectF content(double height) const;
    // The window: the content with the paddings around it.
    QRectF frame(double height) const;

    bool operator==(const LauncherPlacement&) const = default;
};

}  // namespace ovinta
