/*
 * Reads and writes the strip settings straight through the defaults, keeping no copies, so a
 * getter reflects what is stored at that moment. Setters do not signal themselves: changed()
 * follows from the defaults' or the preferences' own signal, which also covers writes made
 * elsewhere.
 */
#include "settings/strip_settings.h"

#include "panel/navigable_strip.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/enum_captions.h"
#include "settings/switcher_preferences.h"

namespace ovinta {

namespace {
QString key(const char* name) {
    return QString::fromLatin1(name);
}
}  // namespace

StripSettings::StripSettings(UserDefaults& defaults, SwitcherPreferences& preferences, QObject* parent)
    : QObject(parent), defaults_(defaults), preferences_(preferences) {
    connect(&defaults_, &UserDefaults::changed, this, [this](const QString& changedKey) {
        // The defaults report every key they hold; only these four concern this section. A setting
        // added here needs its key in this list, or its changes go unannounced.
        for (const char* own : {galleryStripKey, compactStripKey, NavigableStrip::centerPointerKey,
                                NavigableStrip::compactCenterOnOpenKey})
            if (changedKey == QLatin1String(own)) emit changed();
    });
    connect(&preferences_, &SwitcherPreferences::pointerSelectsChanged, this, &StripSettings::changed);
}

StripMode StripSettings::gallery() const { return galleryStripMode(defaults_); }

void StripSettings::setGallery(StripMode mode) { defaults_.set(key(galleryStripKey), rawValue(mode)); }

StripMode StripSettings::compact() const { return compactStripMode(defaults_); }

void StripSettings::setCompact(StripMode mode) { defaults_.set(key(compactStripKey), rawValue(mode)); }

bool StripSettings::centerPointer() const { return NavigableStrip::Environment::stored(defaults_, false).centerPointer; }

void StripSettings::setCenterPointer(bool on) { defaults_.set(key(NavigableStrip::centerPointerKey), on); }

bool StripSettings::centerOnOpen() const { return NavigableStrip::compactCenterOnOpen(defaults_); }

void StripSettings::setCenterOnOpen(bool on) { defaults_.set(key(NavigableStrip::compactCenterOnOpenKey), on); }

bool StripSettings::pointerSelects() const { return preferences_.pointerSelects(); }

QStringList StripSettings::modeCaptions() { return displayTitles<StripMode>(); }

QStringList StripSettings::startCaptions() { return {L(startLeft), L(startMiddle)}; }

bool StripSettings::centerPointerEnabled() const {
    // One scrolling strip is enough: gallery standard with compact circular leaves the switch
    // enabled, both standard disables it. Without pointer selection the modes do not matter.
    return pointerSelects() && !(gallery() == StripMode::standard && compact() == StripMode::standard);
}

// Follows pointer selection alone, not the strip modes.
QString StripSettings::centerPointerNote() const { return L(pointerSelects() ? centerPointerOn : centerPointerOff); }

}  // namespace ovinta
