/*
 * Joins the lid page to the LidController: reads are computed from the controller's preferences
 * and state, and edits copy the preferences or profile, change the copy and write it back whole.
 * Tab, edited direction and visibility are the page's own state. The stage holds its own copy of
 * preferences and start angle, so stageInputs() must run whenever one of them or the edited
 * direction changes. Signals from the controller, the display options and the angle indicator all
 * end in changed(), after which the page reads everything again.
 */
#include "settings/lid_settings.h"

#include "lid/lid_controller.h"
#include "lid/lid_style.h"
#include "platform/display_options.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "settings/lid_styles.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

// The stage gets callbacks into this object instead of a copy of the direction. `editing_` is
// declared before `stage_`, so it has its value before the stage exists.
LidSettings::LidSettings(LidController& controller, DisplayOptions* displayOptions, Workspace* workspace,
                         QObject* parent)
    : QObject(parent),
      controller_(controller),
      displayOptions_(displayOptions),
      workspace_(workspace),
      stage_(LidStage::Editing{[this] { return editing_; }, [this](LidDirection d) { setEditing(d); }}) {
    stageInputs();
    auto follow = [this] {
        stageInputs();
        emit changed();
    };
    // Only these two signals alter what the stage was given; the ones below change texts and
    // buttons alone and go straight to changed().
    for (auto signal : {&LidController::preferencesChanged, &LidController::startAngleChanged})
        connect(&controller_, signal, this, follow);
    for (auto signal : {&LidController::holdUntilOpenChanged, &LidController::pauseSecondsChanged,
                        &LidController::lastTestChanged, &LidController::allowedChanged,
                        &LidController::availableChanged, &LidController::testingChanged,
                        &LidController::enabledChanged})
        connect(&controller_, signal, this, &LidSettings::changed);
    connect(&controller_.indicator(), &LidAngleIndicator::degreesChanged, this, &LidSettings::changed);
    if (displayOptions_) connect(displayOptions_, &DisplayOptions::reduceMotionChanged, this, &LidSettings::changed);
    if (workspace_) connect(workspace_, &Workspace::notified, this, &LidSettings::notified);
}

void LidSettings::stageInputs() { stage_.update(controller_.preferences(), controller_.startAngle()); }

void LidSettings::setTab(Tab tab) {
    if (tab == tab_) return;
    tab_ = tab;
    emit changed();
}

QString LidSettings::title(Tab tab) {
    switch (tab) {
    case Tab::effect: return L("Effekt");
    case Tab::movement: return L("Bevegelse");
    case Tab::setup: return L("Lokk");
    }
    return {};
}

// The direction is stored before stageInputs(), because the stage asks for it through its callback
// during the update. The stage also calls this when a demonstration is stopped while the
// directions are separate.
void LidSettings::setEditing(LidDirection direction) {
    if (direction == editing_) return;
    editing_ = direction;
    stageInputs();
    emit changed();
}

// Falls back to the closing profile when `separate` is on but no opening profile has been stored.
LidProfile LidSettings::profile() const {
    const LidPreferences& p = controller_.preferences();
    if (p.separate && editing_ == LidDirection::opening && p.opening) return *p.opening;
    return p.closing;
}

void LidSettings::setProfile(const LidProfile& profile) {
    LidPreferences p = controller_.preferences();
    if (p.separate && editing_ == LidDirection::opening)
        p.opening = profile;
    else
        p.closing = profile;
    // Stored even when equal: the controller clears its last test on every write.
    controller_.setPreferences(p);
}

void LidSettings::choose(LidStyle style) { setProfile(LidStyles::chosen(profile(), style)); }

// Input that written() refuses still causes a write of the unchanged profile, with the effect on
// the last test described in setProfile().
void LidSettings::adjust(const LidAdjustmentRow& row, const LidAdjustments::Value& value) {
    setProfile(LidAdjustments::written(profile(), row, value));
}

bool LidSettings::separate() const { return controller_.preferences().separate; }

void LidSettings::toggleSeparate() {
    LidPreferences p = controller_.preferences();
    p.separate = !p.separate;
    if (p.separate && !p.opening) p.opening = p.closing;
    // Set before setPreferences(), so that a signal sent during that call already updates the
    // stage for the new direction. Turning separation off leaves `p.opening` in place, and turning
    // it on again brings the old opening effect back.
    editing_ = p.separate ? LidDirection::opening : LidDirection::closing;
    controller_.setPreferences(p);
    stageInputs();
    emit changed();
}

QString LidSettings::separateTitle() const { return L(separate() ? separateOnTitle : separateOffTitle); }

QString LidSettings::separateTooltip() const { return L(separate() ? separateOnTooltip : separateOffTooltip); }

void LidSettings::reset() {
    LidProfile p = profile();
    p.setControls(defaults(p.style));
    setProfile(p);
}

bool LidSettings::resetEnabled() const {
    const LidProfile p = profile();
    return p.controls() != defaults(p.style);
}

// Judges the edited profile alone, unlike usesImage(), which looks at both directions. The setup
// tab is left out because the hint leads there.
bool LidSettings::hintShown() const {
    return needsScreenImage(profile().style) && !controller_.allowed() && tab_ != Tab::setup;
}

// Both limits must hold: a page of 900 x 500 is narrow and gets 6 columns.
bool LidSettings::wide(QSizeF page) { return page.width() >= 740 && page.height() >= 550; }

// A page 500 high gives 170; one of 300 would give 102 and is raised to 130, and one of 1000 would
// give 340 and is cut to 294.
double LidSettings::stageHeight(double pageHeight) { return std::clamp(0.34 * pageHeight, 130.0, 294.0); }

// Asks for the effective profile of each direction, so the answer does not depend on which one is
// being edited.
bool LidSettings::usesImage() const {
    const LidPreferences& p = controller_.preferences();
    for (LidDirection d : {LidDirection::closing, LidDirection::opening})
        if (needsScreenImage(LidController::effectiveProfile(p, d).style)) return true;
    return false;
}

bool LidSettings::reduceMotion() const { return displayOptions_ && displayOptions_->reduceMotion(); }

// Reduced motion is tested first because it overrides the chosen styles, which makes the texts
// about screen access irrelevant.
QString LidSettings::details() const {
    if (reduceMotion()) return L("Redusert bevegelse er på. Ovinta bruker bare skygge på skjermen.");
    if (usesImage() && controller_.allowed())
        return L("Skygge, Iris, Fløyel og Fosfor tegnes uten skjermopptak. Andre stiler bruker ett bilde i minnet. "
                 "Bildet slettes når effekten avsluttes, ved låsing eller hvile.");
    if (usesImage()) return L("Uten tilgang kan du bruke Skygge, Iris, Fløyel og Fosfor. Andre stiler vises som Skygge.");
    return L("Stilene du har valgt, krever ingen skjermopptakstilgang.");
}

// A missing built-in display outranks a missing angle, so an old reading is not shown for a
// display that is unavailable.
QString LidSettings::sensorStatus() const {
    if (!controller_.available()) return L("Innebygd skjerm utilgjengelig");
    const auto degrees = controller_.indicator().degrees();
    if (!degrees) return L("Ingen vinkelmåling");
    return L("Lokk målt til ") + QString::number(*degrees) + QStringLiteral("°");
}

QString LidSettings::startFooter() const {
    // Cuts the fraction instead of rounding: 99.8 is shown as 99.
    const auto whole = static_cast<long long>(std::trunc(controller_.startAngle()));
    return L("Over ") + QString::number(whole) +
           L("° er skjermen uendret. Gjelder bare den innebygde skjermen mens Macen er ulåst.");
}

bool LidSettings::pauseShown() const { return !controller_.holdUntilOpen(); }

QString LidSettings::durationFooter() const { return L(controller_.holdUntilOpen() ? holdOnFooter : holdOffFooter); }

bool LidSettings::accessButtonShown() const { return usesImage() && !controller_.allowed() && !reduceMotion(); }

void LidSettings::requestAccess() { controller_.requestScreenAccess(); }

void LidSettings::shown() {
    onScreen_ = true;
    controller_.refresh();
    stage_.appear();
}

void LidSettings::hidden() {
    onScreen_ = false;
    stage_.disappear();
}

void LidSettings::activated() { controller_.refresh(); }

// Access granted in the system settings shows once the user comes back to this application.
void LidSettings::notified(const WorkspaceNotification& notification) {
    if (!onScreen_ || notification.name != QLatin1String(WorkspaceNotification::didActivateApplication)) return;
    // `workspace_` is set here, since the signal is connected only when there is one. Comparing
    // process identifiers filters out switches to other applications.
    if (notification.application && notification.application->processIdentifier() == workspace_->processIdentifier())
        activated();
}

}  // namespace ovinta
