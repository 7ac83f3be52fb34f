#pragma once
// Where and how an application's Dock badge sits on its icon: a red capsule with the Dock's
// label, or a small red dot, sized from the icon box and the icon zoom so that it meets the
// corner of the visible glyph rather than of the box. It draws nothing while the hover quit
// button takes that corner. Points in the icon box, origin top left, y down. The tile describes
// the badge in its own accessibility value (AppBadge::accessibilityValue); the overlay is hidden
// from accessibility.
#include "model/gallery_style.h"
#include "windows/app_badge.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace ovinta {

struct BadgeOverlay {
    enum class Kind { none, label, dot };

    // The share of the icon box the glyph of an unzoomed icon fills (also the quit button's).
    static constexpr double glyphFactor = 0.8046875;
    static constexpr double minimumScale = 0.55;

    Kind kind = Kind::none;
    double side = 0;   // the icon box
    double glyph = 0;  // the visible glyph
    double inset = 0;  // from the box's edge to the glyph's

    // Label: capsule height, font size (medium weight), padding beside the text, and the padding
    // around the capsule.
    QString text;
    double height = 0;
    double fontSize = 0;
    double textPadding = 0;
    // Dot: diameter and the white inner border.
    double diameter = 0;
    double borderWidth = 0;
    // Around the capsule or the dot, from the box's top and trailing edges.
    double padding = 0;

    QRectF frame;    // the capsule or the dot
    QRectF textBox;  // the label's text inside the capsule

    double shadowOpacity = 0.22;
    double shadowRadius = 0;
    QPointF shadowOffset{0, 1};

    bool isEmpty() const { return kind == Kind::none; }
    QColor fill() const;
    QColor border() const;

    static double glyphSize(double side, const GalleryStyle& style);
    // `replaced`: the quit button shows on this tile.
    static BadgeOverlay make(const std::optional<AppBadge>& badge, double side, const GalleryStyle& style,
                             bool replaced);
    // The label's font: the system font at fontSize, medium.
    QFont font() const;
};

}  // namespace ovinta
