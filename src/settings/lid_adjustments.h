#pragma once
// The adjustment section of the lid page as a row model: which controls a style offers on the
// effect tab (its optics and "Nedtoning") and on the movement tab (edge, curve and, for styles
// drawn from a screen image, the image's placement), with their titles, ranges, steps and units,
// the section's note, and how one changed control is written back into the profile.
#include "lid/lid_profile.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace ovinta {

enum class LidField { intensity, detail, levels, monochrome, dimming, depth, offsetX, offsetY, rotation, zoom, edge, curve };

struct LidAdjustmentRow {
    enum class Kind { slider, toggle, edgePicker, curvePicker };
    Kind kind = Kind::slider;
    // The Norwegian key; "Zoom" is shown as written.
    QString title;
    LidField field = LidField::intensity;
    double lower = 0;
    double upper = 1;
    double step = 0.01;
    bool percentage = true;
    QString unit;

    // The title as shown.
    QString shownTitle() const;
    friend bool operator==(const LidAdjustmentRow&, const LidAdjustmentRow&) = default;
};

class LidAdjustments {
public:
    using Value = std::variant<double, bool, LidEdge, LidCurve>;

    static constexpr auto noImageNote =
        "Skrivebordet fortsetter å bevege seg under effekten. Ingen skjermopptakstilgang kreves.";
    static constexpr auto placementNote = "Positive verdier flytter bildet mot høyre eller ned og roterer med klokken.";

    // The rows of a style, top to bottom.
    static std::vector<LidAdjustmentRow> rows(LidStyle style, bool movement);
    // The Norwegian key of the section's note, if any.
    static std::optional<QString> footer(LidStyle style, bool movement);

    static Value value(const LidControls& controls, LidField field);
    // The profile after a control wrote `value`: a slider's number is snapped to its step and
    // held to its range, the field replaced in a copy of the style's complete controls, and the
    // copy written through the profile (the defaults remove the style's entry). Unusable input
    // (not finite, a wrong kind) leaves the profile as it was.
    static LidProfile written(LidProfile profile, const LidAdjustmentRow& row, const Value& value);
};

}  // namespace ovinta
