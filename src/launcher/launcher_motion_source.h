#pragma once
// The quick-choice bar's motion as it stands now: the four launcher keys of the defaults and the
// system's Reduce Motion, re-read whenever either changes. Every view that shows a bar follows it.
#include "launcher/launcher_motion.h"

#include <QObject>

namespace ovinta {

class DisplayOptions;
class UserDefaults;

class LauncherMotionSource : public QObject {
    Q_OBJECT
public:
    LauncherMotionSource(UserDefaults& defaults, DisplayOptions& displayOptions, QObject* parent = nullptr);

    const LauncherMotion& motion() const { return motion_; }

signals:
    // Only when the motion changed.
    void motionChanged(const ovinta::LauncherMotion& motion);

private:
    void reload();

    UserDefaults& defaults_;
    DisplayOptions& displayOptions_;
    LauncherMotion motion_;
};

}  // namespace ovinta
