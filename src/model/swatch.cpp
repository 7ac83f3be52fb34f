/*
 * Keeps non-finite components out of a colour, converts to and from QColor, and judges whether the
 * colour is bright or dim. The judgement uses the clamped components, not the stored ones.
 */
#include "model/swatch.h"

#include <cmath>

namespace ovinta {

namespace {
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

// Undoes the sRGB transfer curve, since luminance must be summed from linear light: 0.5 becomes
// about 0.214.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
}  // namespace

Swatch::Swatch(double red, double green, double blue)
    : red_(finiteOrZero(red)), green_(finiteOrZero(green)), blue_(finiteOrZero(blue)) {}

void Swatch::setRed(double value) {
    if (std::isfinite(value)) red_ = value;
}
void Swatch::setGreen(double value) {
    if (std::isfinite(value)) green_ = value;
}
void Swatch::setBlue(double value) {
    if (std::isfinite(value)) blue_ = value;
}

QColor Swatch::color() const {
    return QColor::fromRgbF(float(red()), float(green()), float(blue()), 1.0f);
}

void Swatch::setColor(const QColor& color) {
    if (!color.isValid()) return;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid()) return;
    red_ = rgb.redF();
    green_ = rgb.greenF();
    blue_ = rgb.blueF();
}

std::optional<ColorScheme> Swatch::foregroundScheme(double opacity) const {
    // Negated so that a NaN opacity also gives none.
    if (!(opacity >= 0.75)) return std::nullopt;
    const double luminance = 0.2126 * linear(red()) + 0.7152 * linear(green()) + 0.0722 * linear(blue());
    // At about 0.179, black and white have equal contrast against the colour. Mid grey, at 0.214,
    // therefore counts as bright.
    return luminance > 0.179 ? ColorScheme::light : ColorScheme::dark;
}

}  // namespace ovinta
