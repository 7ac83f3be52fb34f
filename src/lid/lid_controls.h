#pragma once
// The twelve adjustments every lid style reads, with the edge the effect moves from and the
// easing of its progress. What each does for a style is the shader's business.
#include "runtime/enum_text.h"
#include "runtime/json_coding.h"

#include <QString>

namespace ovinta {

// Stored as its integer.
enum class LidEdge { top = 0, bottom = 1, left = 2, right = 3 };

QString title(LidEdge edge);

template <>
struct EnumNumbers<LidEdge> {
    static constexpr LidEdge cases[] = {LidEdge::top, LidEdge::bottom, LidEdge::left, LidEdge::right};
};

enum class LidCurve { linear, early, late, smooth };

template <>
struct EnumText<LidCurve> {
    static constexpr EnumCase<LidCurve> cases[] = {
        {LidCurve::linear, u"Lineær"},
        {LidCurve::early, u"Tidlig"},
        {LidCurve::late, u"Sen"},
        {LidCurve::smooth, u"Myk"},
    };
};

struct LidControls {
    double intensity = 0;
    double detail = 0;
    double levels = 0;
    bool monochrome = false;
    double dimming = 0;
    double depth = 0;
    double offsetX = 0;
    double offsetY = 0;
    double rotation = 0;  // degrees, clockwise
    double zoom = 0;
    LidEdge edge = LidEdge::top;
    LidCurve curve = LidCurve::linear;

    friend bool operator==(const LidControls&, const LidControls&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("intensity", self.intensity);
        visit("detail", self.detail);
        visit("levels", self.levels);
        visit("monochrome", self.monochrome);
        visit("dimming", self.dimming);
        visit("depth", self.depth);
        visit("offsetX", self.offsetX);
        visit("offsetY", self.offsetY);
        visit("rotation", self.rotation);
        visit("zoom", self.zoom);
        visit("edge", self.edge);
        visit("curve", self.curve);
    }
};

}  // namespace ovinta
