/*
 * Holds no setting values of its own: the getters read the defaults, the switcher's preferences,
 * its access state or the display options at the moment of the call. The setters write to the
 * defaults and emit nothing themselves; changed() comes from the signals connected in the
 * constructor. Texts are likewise chosen and localised on each call, so they follow the current
 * values.
 */
#include "settings/behavior_settings.h"

#include "platform/display_options.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/settings_navigation.h"
#include "settings/switcher_access.h"
#include "settings/switcher_preferences.h"

#include <cmath>

namespace ovinta {

BehaviorSettings::BehaviorSettings(const SettingsContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    connect(&context_.preferences, &SwitcherPreferences::changed, this, &BehaviorSettings::changed);
    connect(&context_.access, &SwitcherAccess::changed, this, &BehaviorSettings::changed);
    // The signal carries the key that changed, and only the keys listed here are passed on. A
    // further stored value on this page needs its key in the list, or changes to it go
    // unannounced.
    connect(&context_.defaults, &UserDefaults::changed, this, [this](const QString& key) {
        for (const char* own : {presentationDelayKey, fadeInKey, fadeOutKey, showQuitKey, quitDelayKey})
            if (key == QLatin1String(own)) emit changed();
    });
    // Display options may be absent; there is then nothing to connect, and reduceMotion() answers
    // false.
    if (context_.displayOptions)
        connect(context_.displayOptions, &DisplayOptions::reduceMotionChanged, this, &BehaviorSettings::changed);
}

double BehaviorSettings::number(const char* key, double fallback) const {
    return context_.defaults.number(QString::fromLatin1(key), fallback);
}

void BehaviorSettings::setNumber(const char* key, double value) {
    // NaN and infinity are dropped and the stored number stays as it was; a finite number such as
    // 0 or 120 is written as given.
    if (!std::isfinite(value)) return;
    context_.defaults.set(QString::fromLatin1(key), value);
}

double BehaviorSettings::presentationDelay() const { return number(presentationDelayKey, presentationDelayDefault); }
void BehaviorSettings::setPresentationDelay(double ms) { setNumber(presentationDelayKey, ms); }
double BehaviorSettings::fadeIn() const { return number(fadeInKey, fadeInDefault); }
void BehaviorSettings::setFadeIn(double ms) { setNumber(fadeInKey, ms); }
double BehaviorSettings::fadeOut() const { return number(fadeOutKey, fadeOutDefault); }
void BehaviorSettings::setFadeOut(double ms) { setNumber(fadeOutKey, ms); }
double BehaviorSettings::quitDelay() const { return number(quitDelayKey, quitDelayDefault); }
void BehaviorSettings::setQuitDelay(double ms) { setNumber(quitDelayKey, ms); }

bool BehaviorSettings::showQuit() const {
    return context_.defaults.boolean(QString::fromLatin1(showQuitKey), showQuitDefault);
}

void BehaviorSettings::setShowQuit(bool on) {
    context_.defaults.set(QString::fromLatin1(showQuitKey), on);
}

bool BehaviorSettings::reduceMotion() const {
    return context_.displayOptions && context_.displayOptions->reduceMotion();
}

bool BehaviorSettings::showsAccess() const { return !context_.access.trusted(); }

QString BehaviorSettings::selectOnReleaseNote() const {
    return L(context_.preferences.selectOnRelease() ? selectOnReleaseOn : selectOnReleaseOff);
}

QString BehaviorSettings::pointerSelectsNote() const {
    return L(context_.preferences.pointerSelects() ? pointerSelectsOn : pointerSelectsOff);
}

bool BehaviorSettings::showsPresentationDelay() const { return context_.preferences.selectOnRelease(); }

QString BehaviorSettings::openingFooter() const {
    return L(reduceMotion() ? openingFooterReduced : openingFooterNormal);
}

QString BehaviorSettings::confirmation() const {
    // Releasing Command takes precedence: the label of the configured shortcuts is read only when
    // that mode is off.
    if (context_.preferences.selectOnRelease()) return L(releaseCommand);
    return context_.preferences.shortcuts().confirmationLabel();
}

QString BehaviorSettings::status() const { return context_.access.message(); }

void BehaviorSettings::customizeShortcuts() { context_.navigation.setPage(SettingsPage::keys); }

}  // namespace ovinta
