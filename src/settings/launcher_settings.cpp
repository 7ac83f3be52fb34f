/*
 * Turns each action on the launcher page into a call on the AppLauncher, and the launcher's state
 * into answers the page can show. Switches, counts and the installed hot key are read from the
 * launcher on each call, so little beyond the draft, its refusal and a few flags is kept here. The
 * switch setters emit nothing themselves: the page hears of their effect when the launcher's own
 * signal comes back through launcherChanged().
 */
#include "settings/launcher_settings.h"

#include "launcher/app_launcher.h"
#include "runtime/localization.h"

namespace ovinta {

LauncherSettings::LauncherSettings(AppLauncher& launcher, Access access, QObject* parent)
    : QObject(parent), launcher_(launcher), access_(std::move(access)), enabled_(launcher.enabled()) {
    connect(&launcher_, &AppLauncher::changed, this, &LauncherSettings::launcherChanged);
}

// Stores the new state before refresh(), so a change signal raised inside that call does not count
// as a second turn.
void LauncherSettings::launcherChanged() {
    const bool enabled = launcher_.enabled();
    const bool turned = enabled != enabled_;
    enabled_ = enabled;
    if (turned && shown_) launcher_.refresh(false);
    emit changed();
}

void LauncherSettings::appear() {
    shown_ = true;
    draft_ = launcher_.binding().value_or(defaultBinding());
    problem_.reset();
    launcher_.refresh(false);
    emit changed();
}

bool LauncherSettings::showsAll() const { return launcher_.enabled(); }

void LauncherSettings::setEnabled(bool on) { launcher_.setEnabled(on); }
void LauncherSettings::setIncludeFavorites(bool on) { launcher_.setIncludeFavorites(on); }
void LauncherSettings::setIncludeRules(bool on) { launcher_.setIncludeRules(on); }

std::optional<int> LauncherSettings::applicationCount() const {
    if (launcher_.scanning()) return std::nullopt;
    return int(launcher_.applications().size());
}

bool LauncherSettings::canRefresh() const { return !launcher_.scanning(); }

void LauncherSettings::refresh() {
    if (canRefresh()) launcher_.refresh(true);
}

void LauncherSettings::open() {
    if (access_.toggleLauncher) access_.toggleLauncher();
}

// A conflict locks the switch only while the takeover is off; one that is already on can still be
// switched off.
bool LauncherSettings::spotlightToggleEnabled() const {
    return !(launcher_.spotlightConflict() && !launcher_.replaceSpotlight());
}

void LauncherSettings::setSpotlight(bool on) {
    if (on && !spotlightToggleEnabled()) return;
    launcher_.setSpotlight(on);
}

bool LauncherSettings::showsConflict() const { return launcher_.spotlightConflict(); }

bool LauncherSettings::showsActivate() const {
    return !showsConflict() && launcher_.replaceSpotlight() && !launcher_.spotlightActive();
}

// An empty `trusted` counts as not granted and leads to the request.
void LauncherSettings::activate() {
    if (access_.trusted && access_.trusted()) {
        if (access_.refreshAccess) access_.refreshAccess();
    } else if (access_.requestAccess) {
        access_.requestAccess();
    }
}

QString LauncherSettings::activeShortcut() const {
    if (const auto& installed = launcher_.installed()) return installed->label();
    return L(QString::fromUtf8(none));
}

void LauncherSettings::setDraft(const KeyBinding& draft) {
    draft_ = draft;
    problem_.reset();
    emit changed();
}

void LauncherSettings::setRecording(bool recording) {
    recording_ = recording;
    emit changed();
}

std::optional<QString> LauncherSettings::shownProblem() const {
    if (problem_) return problem_;
    return launcher_.problem();
}

// Compares with the installed hot key, not the saved binding, so a saved binding that is not
// installed can be saved again. With nothing installed, any draft that has a key differs.
bool LauncherSettings::canSave() const {
    return !recording_ && draft_.key && draft_ != launcher_.installed();
}

void LauncherSettings::save() {
    if (!canSave()) return;
    // An assign() that reports no problem also clears the refusal of an earlier save.
    problem_ = launcher_.assign(draft_);
    emit changed();
}

bool LauncherSettings::showsRemove() const { return launcher_.binding().has_value(); }

void LauncherSettings::remove() {
    if (!showsRemove() || !canRemove()) return;
    launcher_.removeHotKey();
    draft_ = defaultBinding();
    problem_.reset();
    emit changed();
}

}  // namespace ovinta
