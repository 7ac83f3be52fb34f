/*
 * Reads the mode of each strip from its own key through one shared lookup, so the two settings are
 * independent but fall back to the same mode.
 */
#include "model/strip_mode.h"

#include "platform/user_defaults.h"

namespace ovinta {

namespace {
StripMode stored(const UserDefaults& defaults, const QString& key) {
    if (auto text = defaults.text(key))
        if (auto mode = fromRaw<StripMode>(*text)) return *mode;
    return StripMode::circular;
}
}  // namespace

StripMode galleryStripMode(const UserDefaults& defaults) {
    return stored(defaults, QString::fromLatin1(galleryStripKey));
}

StripMode compactStripMode(const UserDefaults& defaults) {
    return stored(defaults, QString::fromLatin1(compactStripKey));
}

}  // namespace ovinta
