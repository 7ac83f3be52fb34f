#pragma once
// The per-frame record every shader stage reads: four vectors of four floats, in the order the
// shader's Controls record declares them.
#include "lid/lid_effect.h"

#include <QSize>

#include <array>

namespace ovinta {

struct LidUniforms {
    std::array<float, 4> frame{};      // progress, mode, moving edge, target height
    std::array<float, 4> optics{};     // intensity, detail, dimming, depth
    std::array<float, 4> transform{};  // offset x, offset y, rotation (radians), zoom
    std::array<float, 4> pattern{};    // levels, monochrome, target width, image available

    LidUniforms() = default;
    LidUniforms(const LidEffect& effect, double amount, bool hasImage, QSize target);

    // The amount held to 0...1, then eased by the curve.
    static double progress(double amount, LidCurve curve);
    // The shader mode of a style; without an image every style but the veils draws the shadow
    // alone (-1).
    static int mode(LidStyle style, bool hasImage);

    // The sixteen floats in order.
    std::array<float, 16> packed() const;

    friend bool operator==(const LidUniforms&, const LidUniforms&) = default;
};

}  // namespace ovinta
