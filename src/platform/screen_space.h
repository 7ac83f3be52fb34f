#pragma once
// The one conversion between macOS's coordinate spaces and Qt's space of the desktop window.
//
// - event space: events, the pointer and click areas; origin at the lower left of the main
//   display, y up (points).
// - window-list space: window lists, window frames and Accessibility; origin at the top left of
//   the main display, y down (points).
// - view space: Qt's pixels of the simulated desktop's window and its screenshots; the top left of
//   the union of all screens sits at `origin`, and one point is `scale` pixels.
//
// Every pointer location the logic compares comes through here, so the same view pixel always
// gives the same event-space point.
#include <QPointF>
#include <QRectF>

namespace ovinta {

enum class CoordinateSpace { event, windowList, view };

class ScreenSpace {
public:
    ScreenSpace() = default;
    // `mainHeight`: the main display's height in points. `desktop`: the union of all screens in
    // window-list space (its top left may be negative when a screen lies above or left of the
    // main one).
    ScreenSpace(double mainHeight, QRectF desktop, double scale = 1.0, QPointF origin = {});

    QPointF convert(QPointF point, CoordinateSpace from, CoordinateSpace to) const;
    // Rectangles keep their size (scaled into view space) and stay normalised: in event space
    // a rectangle's origin is its lower left corner, elsewhere its top left.
    QRectF convert(const QRectF& rect, CoordinateSpace from, CoordinateSpace to) const;

    double mainHeight() const { return mainHeight_; }
    QRectF desktop() const { return desktop_; }
    double scale() const { return scale_; }
    QPointF origin() const { return origin_; }

    bool operator==(const ScreenSpace&) const = default;

private:
    QPointF toWindowList(QPointF point, CoordinateSpace from) const;
    QPointF fromWindowList(QPointF point, CoordinateSpace to) const;

    double mainHeight_ = 0;
    QRectF desktop_;
    double scale_ = 1.0;
    QPointF origin_;
};

}  // namespace ovinta
