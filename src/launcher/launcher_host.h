#pragma once
// What the launcher asks of its coordinator. The coordinator implements it (it must be a
// QObject: the launcher holds it weakly through `lifetime()` and does nothing once it is gone).
#include <QObject>

namespace ovinta {

class AutomationStore;
class GalleryLibrary;
struct ShortcutOptions;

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

    virtual GalleryLibrary& library() = 0;
    virtual AutomationStore& automations() = 0;
    // The switcher's keyboard options.
    virtual const ShortcutOptions& switcherShortcuts() const = 0;
    // Accessibility as last read, and as the system answers now.
    virtual bool accessTrusted() const = 0;
    virtual bool isTrustedNow() const = 0;
    virtual void requestAccess() = 0;
    // The program's own entry was chosen: the settings on the page last shown, or on the
    // behaviour page.
    virtual void showSettingsFromLauncher(bool lastShown) = 0;
    // A change of the user's moved what the launcher reserves (its installed key or the
    // Command-Space takeover).
    virtual void launcherReservationChanged() = 0;
};

}  // namespace ovinta
