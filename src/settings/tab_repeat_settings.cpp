/*
 * Keeps no copy of the settings: getters read the defaults and setters only write to them. The
 * setters emit nothing themselves; changed() follows from the defaults' own notification, so a
 * write to these keys made elsewhere through the same object is announced too.
 */
#include "settings/tab_repeat_settings.h"

#include "platform/user_defaults.h"
#include "runtime/localization.h"

#include <cmath>

namespace ovinta {

namespace {
// Latin-1 is enough because the key names are plain ASCII.
QString key(const char* name) {
    return QString::fromLatin1(name);
}
}  // namespace

TabRepeatSettings::TabRepeatSettings(UserDefaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults) {
    // Other keys are ignored. With this as the context object, the connection ends when the model
    // is destroyed.
    connect(&defaults_, &UserDefaults::changed, this, [this](const QString& changedKey) {
        for (const char* own : {modeKey, arrowsKey, delayKey, rateKey})
            if (changedKey == QLatin1String(own)) emit changed();
    });
}

TabRepeat::Mode TabRepeatSettings::mode() const {
    if (auto stored = defaults_.text(key(modeKey)))
        if (auto m = fromRaw<TabRepeat::Mode>(*stored)) return *m;
    return TabRepeat::Mode::system;
}

void TabRepeatSettings::setMode(TabRepeat::Mode mode) { defaults_.set(key(modeKey), rawValue(mode)); }

bool TabRepeatSettings::arrows() const { return defaults_.boolean(key(arrowsKey), true); }

void TabRepeatSettings::setArrows(bool on) { defaults_.set(key(arrowsKey), on); }

double TabRepeatSettings::delay() const { return defaults_.number(key(delayKey), delayDefault); }

void TabRepeatSettings::setDelay(double ms) {
    // NaN and infinities are dropped and the stored value stays. Finite numbers are stored
    // unclamped, so -5 would be kept as -5; the range is up to the caller.
    if (std::isfinite(ms)) defaults_.set(key(delayKey), ms);
}

double TabRepeatSettings::rate() const { return defaults_.number(key(rateKey), rateDefault); }

void TabRepeatSettings::setRate(double stepsPerSecond) {
    if (std::isfinite(stepsPerSecond)) defaults_.set(key(rateKey), stepsPerSecond);
}

QStringList TabRepeatSettings::modeCaptions() {
    QStringList captions;
    for (TabRepeat::Mode m : allCases<TabRepeat::Mode>()) captions << displayTitle(m);
    return captions;
}

QString TabRepeatSettings::footer() const {
    switch (mode()) {
    case TabRepeat::Mode::off:
        return L(offFooter);
    case TabRepeat::Mode::system:
        return L(holdFooter) + QLatin1Char('\n') + L(systemFooter);
    case TabRepeat::Mode::custom:
        // Leaves the switch for the shared return below, so the custom mode shows the hold text
        // alone.
        break;
    }
    return L(holdFooter);
}

}  // namespace ovinta
