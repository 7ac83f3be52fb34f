/*
 * Turns the state of an EditorDimming into the values a switch, a slider and a percentage text
 * show, and converts between pointer positions and slider values. A plan is a snapshot, so a
 * change of the dimming needs a new one. The two track conversions undo each other between the
 * ends when both get the same width.
 */
#include "editor/dimming_control_plan.h"

#include "editor/editor_dimming.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

DimmingControlPlan DimmingControlPlan::of(const EditorDimming& dimming, const QLocale& locale) {
    DimmingControlPlan plan;
    plan.on = dimming.enabled();
    plan.sliderValue = dimming.effectiveStrength();
    plan.readout = percentText(dimming.alpha(), locale);
    plan.accessibilityValue = plan.readout;
    return plan;
}

QString DimmingControlPlan::title() { return L(QStringLiteral("Demp bakgrunn")); }
QString DimmingControlPlan::help() { return L(QStringLiteral("Vis bakgrunnen eller gjenopprett den siste dempingen")); }
QString DimmingControlPlan::sliderLabel() { return L(QStringLiteral("Bakgrunnsdemping")); }

QString DimmingControlPlan::percentText(double fraction, const QLocale& locale) {
    // Rounding matters because products can fall just short: 0.29 * 100 is slightly below 29 and
    // would truncate to 28. NaN and infinity have no integer value, so they read as 0.
    const qint64 whole = std::isfinite(fraction) ? qint64(std::round(fraction * 100)) : 0;
    // The percent sign follows the number directly in English and the East Asian languages and
    // after a no-break space elsewhere (Norwegian "45 %").
    static constexpr QLocale::Language tight[] = {QLocale::English, QLocale::Chinese, QLocale::Japanese,
                                                  QLocale::Korean};
    const bool space = std::find(std::begin(tight), std::end(tight), locale.language()) == std::end(tight);
    return locale.toString(whole) + (space ? QString(QChar(0x00A0)) : QString()) + locale.percent();
}

double DimmingControlPlan::sliderValueAt(double x, double width) {
    const double travel = width - sliderKnob;
    if (!(travel > 0) || !std::isfinite(x)) return 0;
    // On a track 150 wide the centre travels 130, so x = 75 gives (75 - 10) / 130 = 0.5 and the
    // value 50; knobCentre() leads back to 75.
    return std::clamp((x - sliderKnob / 2) / travel, 0.0, 1.0) * sliderUpper;
}

double DimmingControlPlan::knobCentre(double value, double width) {
    const double travel = std::max(0.0, width - sliderKnob);
    return sliderKnob / 2 + std::clamp(value / sliderUpper, 0.0, 1.0) * travel;
}

}  // namespace ovinta
