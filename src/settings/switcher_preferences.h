#pragma once
// The switcher's stored preferences, which the settings pages edit: the keyboard options
// ("shortcutOptions"), whether hovering selects ("pointerSelects") and whether releasing Command
// chooses ("selectOnRelease"). Every assignment stores the value and brings the keyboard tap, the
// launcher and the automation store in line with it. The coordinator owns it.
//
// Main thread only.
#include "shortcuts/shortcut_options.h"

#include <QObject>

#include <functional>

namespace ovinta {

class AppLauncher;
class AutomationStore;
class ShortcutTap;
class SwitcherStateHost;
class UserDefaults;

class SwitcherPreferences final : public QObject {
    Q_OBJECT
public:
    struct Followers {
        ShortcutTap& tap;
        AppLauncher& launcher;
        AutomationStore& automations;
        // Whether the switching tap runs; the mode lines are reported only then.
        std::function<bool()> running;
    };

    // Reads the three preferences (true for a Boolean that is not stored); writes nothing.
    SwitcherPreferences(UserDefaults& defaults, Followers followers, SwitcherStateHost& host,
                        QObject* parent = nullptr);

    const ShortcutOptions& shortcuts() const { return shortcuts_; }
    // Stores the options, hands them to the tap, re-registers the launcher's hot key when it is on
    // and not suspended, and revalidates the automations against them.
    void setShortcuts(ShortcutOptions options);

    bool pointerSelects() const { return pointerSelects_; }
    // Stores the value; the tap is not told.
    void setPointerSelects(bool on);

    bool selectOnRelease() const { return selectOnRelease_; }
    // Stores the value and hands it to the tap.
    void setSelectOnRelease(bool on);

signals:
    void shortcutsChanged();
    void pointerSelectsChanged();
    void selectOnReleaseChanged();
    // After any of the above.
    void changed();

private:
    UserDefaults& defaults_;
    Followers followers_;
    SwitcherStateHost& host_;
    ShortcutOptions shortcuts_;
    bool pointerSelects_ = true;
    bool selectOnRelease_ = true;
};

}  // namespace ovinta
