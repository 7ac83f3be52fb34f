/*
 * Packs an effect, an amount and a target size into the sixteen floats the shaders read. The
 * constructor eases the amount with progress() and picks the shader's branch with mode(); packed()
 * lays the four vectors end to end. Each value's place is agreed with the shader, so both sides
 * must change together.
 */
#include "lid/lid_uniforms.h"

#include <algorithm>
#include <numbers>

namespace ovinta {

double LidUniforms::progress(double amount, LidCurve curve) {
    const double a = amount > 1 ? 1.0 : (amount > 0 ? amount : 0.0);  // NaN gives 0
    // Every curve keeps 0 and 1 in place. At a = 0.25, early gives 0.4375, late 0.0625 and smooth
    // 0.15625.
    switch (curve) {
    case LidCurve::linear: return a;
    case LidCurve::early: return a * (2 - a);
    case LidCurve::late: return a * a;
    case LidCurve::smooth: return a * a * (3 - 2 * a);
    }
    return a;
}

int LidUniforms::mode(LidStyle style, bool hasImage) {
    // In the order of the styles' declaration.
    constexpr int modes[] = {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const bool veil = style == LidStyle::iris || style == LidStyle::velvet || style == LidStyle::phosphor;
    // This covers shade too: it is mode 0 with an image and -1 without.
    if (!hasImage && !veil) return -1;
    const auto index = std::size_t(style);
    return index < std::size(modes) ? modes[index] : -1;
}

LidUniforms::LidUniforms(const LidEffect& effect, double amount, bool hasImage, QSize target) {
    const LidControls& c = effect.controls;
    frame = {float(progress(amount, c.curve)), float(mode(effect.style, hasImage)), float(int(c.edge)),
             float(target.height())};
    optics = {float(c.intensity), float(c.detail), float(c.dimming), float(c.depth)};
    // The shader gets radians: a rotation of 90 becomes about 1.571.
    transform = {float(c.offsetX), float(c.offsetY), float(c.rotation * std::numbers::pi / 180), float(c.zoom)};
    pattern = {float(c.levels), c.monochrome ? 1.0f : 0.0f, float(target.width()), hasImage ? 1.0f : 0.0f};
}

std::array<float, 16> LidUniforms::packed() const {
    std::array<float, 16> values{};
    std::copy(frame.begin(), frame.end(), values.begin());
    std::copy(optics.begin(), optics.end(), values.begin() + 4);
    std::copy(transform.begin(), transform.end(), values.begin() + 8);
    std::copy(pattern.begin(), pattern.end(), values.begin() + 12);
    return values;
}

}  // namespace ovinta
