/*
 * Holds one current motion, re-reads it whole when a launcher key or the system's Reduce Motion
 * changes, and signals only a real difference.
 */
#include "launcher/launcher_motion_source.h"

#include "platform/display_options.h"
#include "platform/user_defaults.h"

namespace ovinta {

LauncherMotionSource::LauncherMotionSource(UserDefaults& defaults, DisplayOptions& displayOptions, QObject* parent)
    : QObject(parent), defaults_(defaults), displayOptions_(displayOptions),
      motion_(LauncherMotion::read(defaults, displayOptions.reduceMotion())) {
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (LauncherMotion::isKey(key)) reload();
    });
    connect(&displayOptions, &DisplayOptions::reduceMotionChanged, this, &LauncherMotionSource::reload);
}

void LauncherMotionSource::reload() {
    const LauncherMotion next = LauncherMotion::read(defaults_, displayOptions_.reduceMotion());
    if (next == motion_) return;
    // Stored before the signal, so a slot that calls motion() already gets the new value.
    motion_ = next;
    emit motionChanged(motion_);
}

}  // namespace ovinta
