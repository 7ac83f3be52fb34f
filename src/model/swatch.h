#pragma once
// An sRGB colour of the panel style, three components normally in 0...1. Non-finite components
// are refused where they enter.
#include "model/color_scheme.h"
#include "model/stored_limits.h"
#include "runtime/json_coding.h"

#include <QColor>

#include <optional>

namespace ovinta {

class Swatch {
public:
    constexpr Swatch() = default;
    // A component that is not finite reads as 0.
    Swatch(double red, double green, double blue);

    // Read held to 0...1; stored as written.
    double red() const { return StoredLimits::heldFraction(red_); }
    double green() const { return StoredLimits::heldFraction(green_); }
    double blue() const { return StoredLimits::heldFraction(blue_); }
    // A number that is not finite keeps the old component.
    void setRed(double value);
    void setGreen(double value);
    void setBlue(double value);

    // The display colour in sRGB, opaque.
    QColor color() const;
    // Converts to sRGB and keeps the three components; an invalid colour leaves the swatch as it is.
    void setColor(const QColor& color);

    // The scheme of content laid over this colour at `opacity`: none below 0.75 (the surroundings
    // decide), else light over a bright colour and dark over a dim one.
    std::optional<ColorScheme> foregroundScheme(double opacity) const;

    friend bool operator==(const Swatch&, const Swatch&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("red", self.red_);
        visit("green", self.green_);
        visit("blue", self.blue_);
    }

private:
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
};

}  // namespace ovinta
