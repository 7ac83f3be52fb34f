#include "model/swatch.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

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
    // Components outside 0...1 are kept in the value but a display colour cannot show them.
    return QColor::fromRgbF(float(std::clamp(red_, 0.0, 1.0)), float(std::clamp(green_, 0.0, 1.0)),
                            float(std::clamp(blue_, 0.0, 1.0)), 1.0f);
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
    if (!(opacity >= 0.75)) return std::nullopt;
    const double luminance = 0.2126 * linear(red_) + 0.7152 * linear(green_) + 0.0722 * linear(blue_);
    return luminance > 0.179 ? ColorScheme::light : ColorScheme::dark;
}

}  // namespace ovinta
