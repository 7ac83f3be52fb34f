/*
 * Builds the table of ready-made finishes and guards a finish's numbers on entry. The setters turn
 * away only NaN and infinity and leave the range to the getters, so a transparency set to 3 stays
 * stored as 3 while transparency() returns 1. Each table row goes through make(), which uses those
 * same setters, and klar() takes its result from the first row.
 */
#include "model/panel_finish.h"

#include <cmath>

namespace ovinta {

// The check belongs here because the clamping in the getter cannot bring a NaN into range.
void PanelFinish::setTransparency(double value) {
    if (std::isfinite(value)) transparency_ = value;
}
void PanelFinish::setTintAmount(double value) {
    if (std::isfinite(value)) tintAmount_ = value;
}
void PanelFinish::setBorderWidth(double value) {
    if (std::isfinite(value)) borderWidth_ = value;
}
void PanelFinish::setBorderOpacity(double value) {
    if (std::isfinite(value)) borderOpacity_ = value;
}
void PanelFinish::setSelectionAmount(double value) {
    if (std::isfinite(value)) selectionAmount_ = value;
}

namespace {
// Neighbouring numbers can be swapped without a compile error, so keep to this order: in the Klar
// row, 0.75 and 0.32 are an outline 0.75 points wide at opacity 0.32.
PanelFinish make(PanelFinish::Material material, PanelFinish::Scheme scheme, double transparency,
                 Swatch tint, double tintAmount, Swatch border, double borderWidth, double borderOpacity,
                 Swatch selection, double selectionAmount, bool shadow) {
    PanelFinish f;
    f.material = material;
    f.scheme = scheme;
    f.setTransparency(transparency);
    f.tint = tint;
    f.setTintAmount(tintAmount);
    f.border = border;
    f.setBorderWidth(borderWidth);
    f.setBorderOpacity(borderOpacity);
    f.selection = selection;
    f.setSelectionAmount(selectionAmount);
    f.shadow = shadow;
    return f;
}
}  // namespace

const std::vector<PanelFinish::Builtin>& PanelFinish::builtins() {
    using M = Material;
    using S = Scheme;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order matters to klar(): another first row would change the finish it returns.
    static const std::vector<Builtin> list = {
        {QStringLiteral("Klar"), make(M::clear, S::automatic, 0.08, {0.03, 0.04, 0.10}, 0.16, {1, 1, 1},
                                      0.75, 0.32, {0.92, 0.96, 1.0}, 0.26, true)},
        {QStringLiteral("System"), make(M::regular, S::automatic, 0, {0.03, 0.04, 0.10}, 0, {1, 1, 1}, 0,
                                        0.32, {0.20, 0.56, 1.0}, 0.36, true)},
        {QStringLiteral("Isblå"), make(M::frosted, S::automatic, 0.12, {0.22, 0.67, 0.91}, 0.20, {1, 1, 1},
                                       0.75, 0.32, {0.23, 0.71, 1.0}, 0.48, true)},
        {QStringLiteral("Nordlys"), make(M::clear, S::dark, 0.08, {0.11, 0.22, 0.36}, 0.34,
                                         {0.41, 1.0, 0.82}, 0.75, 0.32, {0.35, 0.96, 0.86}, 0.40, true)},
        {QStringLiteral("Glød"), make(M::clear, S::dark, 0.08, {0.40, 0.10, 0.24}, 0.40, {1.0, 0.71, 0.55},
                                      0.75, 0.32, {1.0, 0.64, 0.42}, 0.47, true)},
        {QStringLiteral("Grafitt"), make(M::regular, S::dark, 0, {0.04, 0.05, 0.08}, 0.52, {1, 1, 1}, 0.75,
                                         0.16, {0.92, 0.96, 1.0}, 0.26, true)},
    };
    return list;
}

PanelFinish PanelFinish::klar() { return builtins().front().finish; }

}  // namespace ovinta
