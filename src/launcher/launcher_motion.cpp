/*
 * Reads the quick-choice bar's motion settings from the user defaults, each one falling back to
 * the struct's own initial value.
 */
#include "launcher/launcher_motion.h"

#include "platform/user_defaults.h"

namespace ovinta {

LauncherMotion LauncherMotion::read(const UserDefaults& defaults, bool reduceMotion) {
    LauncherMotion m;
    if (auto text = defaults.text(QString::fromLatin1(styleKey)))
        m.style = fromRaw<Style>(*text).value_or(m.style);
    m.showHints = defaults.boolean(QString::fromLatin1(hintsKey), m.showHints);
    m.enabled = defaults.boolean(QString::fromLatin1(animateKey), m.enabled);
    m.duration = defaults.number(QString::fromLatin1(durationKey), m.duration);
    m.reduceMotion = reduceMotion;
    return m;
}

// Must name the same keys as read(); a setting missing here would be stored without the motion
// being read again.
bool LauncherMotion::isKey(const QString& key) {
    for (const char* k : {styleKey, hintsKey, animateKey, durationKey})
        if (key == QLatin1String(k)) return true;
    return false;
}

}  // namespace ovinta
