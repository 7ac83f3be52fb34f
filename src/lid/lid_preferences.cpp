/*
 * Reads the JSON value first and consults the legacy text only when that yields nothing; a legacy
 * name that matches no style gives shade, like a missing one.
 */
#include "lid/lid_preferences.h"

namespace ovinta {

LidPreferences LidPreferences::load(LidPreferencesStore& from) {
    if (auto stored = from.json_.load()) return *stored;
    LidPreferences fallback;
    const auto legacy = from.defaults_->text(QString::fromLatin1(LidPreferencesStore::legacyKey));
    fallback.closing.style = legacy ? fromRaw<LidStyle>(*legacy).value_or(LidStyle::shade) : LidStyle::shade;
    return fallback;
}

void LidPreferences::save(LidPreferencesStore& to) const { to.json_.save(*this); }

}  // namespace ovinta
