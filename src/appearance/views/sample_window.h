#pragma once
// A made-up window picture for the panel previews' sample window tiles: a title bar with its
// three buttons over a few content lines, tinted after the sample's position so that the five
// samples look apart.
#include <QPainter>
#include <QRectF>

namespace ovinta {

struct SampleWindow {
    int index = 0;

    // Draws into `rect`, keeping a window's proportions, centred.
    void paint(QPainter& painter, const QRectF& rect) const;
};

}  // namespace ovinta
