/*
 * Builds the list of controls for a lid style and carries values between those controls and a
 * LidControls. rows() takes the effect tab from the per-style table in optics() and the movement
 * tab from a common list, and each row names the field it edits together with its limits. value()
 * reads that field and written() stores it, both through fieldOf(), which ties every LidField to
 * one member and one value type. Nothing is kept between calls, so the row handed to written() has
 * to be one built for the profile's own style.
 */
#include "settings/lid_adjustments.h"

#include "lid/lid_style.h"
#include "runtime/localization.h"
#include "settings/measure.h"

namespace ovinta {

namespace {

using Row = LidAdjustmentRow;
using Kind = LidAdjustmentRow::Kind;

// Limits are fractions, not percent: an upper limit of 2 with the step 0.01 lets a control reach
// twice the value 1.
Row percent(const char* title, LidField field, double lower, double upper) {
    return Row{Kind::slider, QString::fromUtf8(title), field, lower, upper, 0.01, true, {}};
}

Row whole(const char* title, LidField field, double lower, double upper, const char* unit = "") {
    return Row{Kind::slider, QString::fromUtf8(title), field, lower, upper, 1, false, QString::fromUtf8(unit)};
}

// Limits and step are placeholders here and in the two pickers, since written() reads them only
// for numbers.
Row toggle(const char* title, LidField field) { return Row{Kind::toggle, QString::fromUtf8(title), field, 0, 1, 0, false, {}}; }

Row edgePicker() { return Row{Kind::edgePicker, QStringLiteral("Retning"), LidField::edge, 0, 0, 0, false, {}}; }

Row curvePicker() { return Row{Kind::curvePicker, QStringLiteral("Forløp"), LidField::curve, 0, 0, 0, false, {}}; }

// The same field means different things from style to style: `detail` is a fraction from 0 to 1
// for depth, a grid of 1 to 22 px for dither and a tile of 2 to 160 px for pixels. A range
// therefore belongs to its style and cannot be shared by field.
std::vector<Row> optics(LidStyle style) {
    using F = LidField;
    switch (style) {
    case LidStyle::depth: return {percent("Uskarphet", F::intensity, 0, 2), percent("Mer slør mot kanten", F::detail, 0, 1)};
    case LidStyle::blur: return {percent("Slør bak glasset", F::intensity, 0, 2), percent("Lysbrytning", F::detail, 0, 1)};
    case LidStyle::dither:
        return {percent("Ditherstyrke", F::intensity, 0, 2), whole("Rutenett", F::detail, 1, 22, "px"),
                whole("Fargenivåer", F::levels, 2, 24), toggle("Svart-hvitt", F::monochrome)};
    case LidStyle::glitch: return {percent("RGB-forskyvning", F::intensity, 0, 2), percent("Linjestøy", F::detail, 0, 2)};
    case LidStyle::grain:
        return {percent("Spredning", F::intensity, 0, 2), whole("Partikkelstørrelse", F::detail, 1, 16, "px"),
                toggle("Svart-hvitt", F::monochrome)};
    case LidStyle::pixels: return {whole("Flisstørrelse", F::detail, 2, 160, "px"), percent("Vipp", F::intensity, 0, 1)};
    case LidStyle::wave: return {percent("Bølgehøyde", F::intensity, 0, 2), whole("Antall bølger", F::detail, 1, 16)};
    case LidStyle::shade: return {edgePicker()};
    case LidStyle::eclipse: return {percent("Lysbøyning", F::intensity, 0, 2), percent("Glød rundt kanten", F::detail, 0, 2)};
    case LidStyle::aurora: return {percent("Lysstyrke", F::intensity, 0, 2), whole("Båndtetthet", F::detail, 1, 18)};
    case LidStyle::pleats: return {percent("Sammenbretting", F::intensity, 0, 1), whole("Antall folder", F::detail, 2, 18)};
    case LidStyle::terrain: return {percent("Topphøyde", F::intensity, 0, 2), whole("Rader i nettet", F::detail, 12, 128)};
    case LidStyle::iris: return {percent("Metallglans", F::intensity, 0, 2), whole("Blenderlameller", F::detail, 5, 14)};
    case LidStyle::velvet: return {percent("Glans i stoffet", F::intensity, 0, 1.8), whole("Folder per side", F::detail, 3, 15)};
    case LidStyle::phosphor: return {percent("Glød i lysstripen", F::intensity, 0, 1.6), percent("Skannelinjer", F::detail, 0, 1)};
    case LidStyle::prism: return {percent("Lysbrytning", F::intensity, 0, 2), whole("Glassribber", F::detail, 5, 42)};
    case LidStyle::vortex: return {percent("Virvelstyrke", F::intensity, 0, 1.6), percent("Glød i virvelen", F::detail, 0, 1.8)};
    case LidStyle::page:
        return {percent("Gjennomskinn i papiret", F::intensity, 0, 1), percent("Bøy på arket", F::detail, 0, 1)};
    }
    // The switch has no default, so a compiler that checks enum switches can point out a style
    // without a case. Such a style would get no optics rows.
    return {};
}

// Returns the member behind `field` if it has type T, else null, which is how callers test whether
// a value fits a field. T must be one of the four types of LidAdjustments::Value, because the last
// branch takes whatever remains as LidCurve.
template <class T>
T* fieldOf(LidControls& c, LidField field) {
    if constexpr (std::is_same_v<T, double>) {
        switch (field) {
        case LidField::intensity: return &c.intensity;
        case LidField::detail: return &c.detail;
        case LidField::levels: return &c.levels;
        case LidField::dimming: return &c.dimming;
        case LidField::depth: return &c.depth;
        case LidField::offsetX: return &c.offsetX;
        case LidField::offsetY: return &c.offsetY;
        case LidField::rotation: return &c.rotation;
        case LidField::zoom: return &c.zoom;
        default: return nullptr;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        return field == LidField::monochrome ? &c.monochrome : nullptr;
    } else if constexpr (std::is_same_v<T, LidEdge>) {
        return field == LidField::edge ? &c.edge : nullptr;
    } else {
        return field == LidField::curve ? &c.curve : nullptr;
    }
}

}  // namespace

QString LidAdjustmentRow::shownTitle() const { return title == QLatin1String("Zoom") ? title : L(title); }

std::vector<LidAdjustmentRow> LidAdjustments::rows(LidStyle style, bool movement) {
    if (!movement) {
        auto rows = optics(style);
        rows.push_back(percent("Nedtoning", LidField::dimming, 0, 1));
        return rows;
    }
    std::vector<Row> rows{edgePicker(), curvePicker()};
    // Placement moves the captured image, so a style drawn without one stops at edge and curve.
    if (!needsScreenImage(style)) return rows;
    for (Row r : {percent("Dybde", LidField::depth, 0, 1.25), percent("Flytt horisontalt", LidField::offsetX, -0.5, 0.5),
                  percent("Flytt vertikalt", LidField::offsetY, -0.5, 0.5), whole("Rotasjon", LidField::rotation, -180, 180, "°"),
                  percent("Zoom", LidField::zoom, -0.5, 1.5)})
        rows.push_back(r);
    return rows;
}

// The missing image is tested first, so such a style shows the same note on both tabs, while the
// placement note appears only beside the placement rows.
std::optional<QString> LidAdjustments::footer(LidStyle style, bool movement) {
    if (!needsScreenImage(style)) return QString::fromUtf8(noImageNote);
    if (movement) return QString::fromUtf8(placementNote);
    return std::nullopt;
}

// Tries the types in turn on a copy, since fieldOf() hands out mutable pointers. The last line
// dereferences unchecked: it relies on `curve` being the only field the first three refuse, so a
// new LidField needs its entry in fieldOf() first.
LidAdjustments::Value LidAdjustments::value(const LidControls& controls, LidField field) {
    LidControls c = controls;
    if (auto* d = fieldOf<double>(c, field)) return *d;
    if (auto* b = fieldOf<bool>(c, field)) return *b;
    if (auto* e = fieldOf<LidEdge>(c, field)) return *e;
    return *fieldOf<LidCurve>(c, field);
}

LidProfile LidAdjustments::written(LidProfile profile, const LidAdjustmentRow& row, const Value& value) {
    LidControls c = profile.controls();
    bool usable = false;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            T* target = fieldOf<T>(c, row.field);
            // A value of the wrong kind ends here: a bool sent to the `intensity` row finds no
            // bool member, and `usable` stays false.
            if (!target) return;
            if constexpr (std::is_same_v<T, double>) {
                // The limits come from the row, so 30 written to dither's grid (1 to 22, step 1)
                // is stored as 22.
                Measure m;
                m.lower = row.lower;
                m.upper = row.upper;
                m.step = row.step;
                const auto adjusted = m.adjusted(v);
                if (!adjusted) return;
                *target = *adjusted;
            } else {
                *target = v;
            }
            usable = true;
        },
        value);
    if (usable) profile.setControls(c);
    return profile;
}

}  // namespace ovinta
