#pragma once
// What the launcher asks of its coordinator. The coordinator implements it (it must be a
// QObject: the launcher holds it weakly through `lifetime()` and does nothing once it is gone).
#include <QObject>

namespace ovinta {

class LauncherHost {
public:
    virtual ~LauncherHost() = default;

    // The object whose destruction ends the launcher's use of this host.
    virtual QObject* lifetime() = 0;
    // Hands the rule shortcuts and the Command-Space takeover to the tap again; answers whether
    // they are in effect.
    virtual bool updateBindings() = 0;
    // Shows the launcher's panel, or closes it when it shows.
    virtual void toggleLauncher() = 0;
};

}  // namespace ovinta
