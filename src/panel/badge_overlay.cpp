/*
 * Computes a badge's geometry once in make(), which works from the icon box to the glyph, then to
 * either a dot or a capsule around the text. Colours and font are derived on request from the
 * stored kind and font size.
 */
#include "panel/badge_overlay.h"

#include "panel/system_font.h"

#include <algorithm>

namespace ovinta {

namespace {
// The system red.
const QColor red(255, 59, 48);
}  // namespace

QColor BadgeOverlay::fill() const {
    QColor c = red;
    if (kind == Kind::label) c.setAlphaF(0.96f);
    return c;
}

QColor BadgeOverlay::border() const {
    QColor c = Qt::white;
    c.setAlphaF(0.9f);
    return c;
}

QFont BadgeOverlay::font() const { return SystemFont::font(fontSize, SystemFont::Weight::medium); }

double BadgeOverlay::glyphSize(double side, const GalleryStyle& style) {
    // An unset zoom counts as 1, so a 64 point box has a 51.5 point glyph; larger zooms stop at
    // the box.
    const double zoom = style.savedIconZoom().value_or(1);
    return std::min(side, side * zoom * glyphFactor);
}

BadgeOverlay BadgeOverlay::make(const std::optional<AppBadge>& badge, double side, const GalleryStyle& style,
                                bool replaced) {
    BadgeOverlay o;
    o.side = side;
    o.glyph = glyphSize(side, style);
    o.inset = std::max((side - o.glyph) / 2, 0.0);
    // An empty overlay still carries side, glyph and inset.
    if (!badge || replaced) return o;

    o.shadowRadius = std::max(side * 0.025, 1.0);
    if (badge->isDot()) {
        o.kind = Kind::dot;
        o.diameter = std::max(o.glyph * 0.18, 8.0);
        o.borderWidth = std::max(o.diameter * 0.07, 1.0);
        o.padding = o.inset;
        o.frame = QRectF(side - o.padding - o.diameter, o.padding, o.diameter, o.diameter);
        return o;
    }

    o.kind = Kind::label;
    o.text = badge->text().value_or(QString());
    o.height = std::max(o.glyph * 0.47, 14.0);
    // Must be set before the text is measured, because font() reads it.
    o.fontSize = 0.54 * o.height;
    o.textPadding = 0.16 * o.height;
    // The capsule overhangs the glyph's corner by 22 % of its height.
    o.padding = std::max(o.inset - 0.22 * o.height, 0.0);
    // The text is offered what the box leaves; beyond that it shrinks (to 55 %), then elides.
    const double natural = SystemFont::width(o.font(), o.text);
    const double room = std::max(side - 2 * o.padding - 2 * o.textPadding, 0.0);
    const double textWidth = std::min(natural, room);
    // Never narrower than high, so a single digit gets a circle: at height 24.2, a 7 point text
    // needs only 14.7 but still gets 24.2.
    const double width = std::max(o.height, textWidth + 2 * o.textPadding);
    o.frame = QRectF(side - o.padding - width, o.padding, width, o.height);
    o.textBox = o.frame.adjusted(o.textPadding, 0, -o.textPadding, 0);
    return o;
}

}  // namespace ovinta
