/*
 * Keeps the preferences in memory and passes each change on in a fixed order: member, store,
 * dependent objects, then signals. A slot that reads a getter or the defaults therefore already
 * finds the new value.
 */
#include "settings/switcher_preferences.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "platform/user_defaults.h"
#include "runtime/report_sink.h"
#include "settings/switcher_state_host.h"
#include "shortcuts/shortcut_tap.h"

namespace ovinta {

// The loaded values are not passed on here; SwitcherAccess hands them to the tap before it starts
// it.
SwitcherPreferences::SwitcherPreferences(UserDefaults& defaults, Followers followers, SwitcherStateHost& host,
                                         QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      followers_(std::move(followers)),
      host_(host),
      shortcuts_(ShortcutOptions::stored(defaults)),
      pointerSelects_(defaults.boolean(QStringLiteral("pointerSelects"), true)),
      selectOnRelease_(defaults.boolean(QStringLiteral("selectOnRelease"), true)) {}

void SwitcherPreferences::setShortcuts(ShortcutOptions options) {
    shortcuts_ = std::move(options);
    shortcuts_.store(defaults_);
    followers_.tap.setOptions(shortcuts_);
    AppLauncher& launcher = followers_.launcher;
    if (launcher.enabled() && !launcher.suspended()) launcher.registerSaved();
    // Must precede activate(), which checks the automations against these options; in the other
    // order it would use the old ones.
    followers_.automations.options = shortcuts_;
    followers_.automations.activate();
    emit shortcutsChanged();
    emit changed();
}

void SwitcherPreferences::setPointerSelects(bool on) {
    pointerSelects_ = on;
    defaults_.set(QStringLiteral("pointerSelects"), on);
    // running is asked at the time of the change, so it must hold a callable: calling an empty
    // std::function throws.
    if (followers_.running()) host_.report([on] { return QStringLiteral("mode pointerSelects=") + reportBool(on); });
    emit pointerSelectsChanged();
    emit changed();
}

void SwitcherPreferences::setSelectOnRelease(bool on) {
    selectOnRelease_ = on;
    defaults_.set(QStringLiteral("selectOnRelease"), on);
    followers_.tap.setSelectOnRelease(on);
    if (followers_.running()) host_.report([on] { return QStringLiteral("mode selectOnRelease=") + reportBool(on); });
    emit selectOnReleaseChanged();
    emit changed();
}

}  // namespace ovinta
