#include "launcher/app_launcher.h"

#include "platform/user_defaults.h"
#include "runtime/json_coding.h"

namespace ovinta {

AppLauncher::AppLauncher(UserDefaults* defaults, PanelFactory makePanel, QObject* parent)
    : QObject(parent), defaults_(defaults), makePanel_(std::move(makePanel)) {
    if (!defaults_) return;
    enabled_ = defaults_->boolean(QStringLiteral("launcher.enabled"), true);
    replaceSpotlight_ = defaults_->boolean(QStringLiteral("launcher.spotlight"), false);
    if (auto data = defaults_->data(QStringLiteral("launcher.hotKey")))
        if (auto decoded = decodeJson<KeyBinding>(*data)) binding_ = *decoded;
}

AppLauncher::~AppLauncher() = default;

void AppLauncher::setEnabled(bool on) {
    enabled_ = on;
    if (defaults_) defaults_->set(QStringLiteral("launcher.enabled"), on);
    emit changed();
    if (auto* h = host()) h->updateBindings();
}

void AppLauncher::setReplaceSpotlight(bool on) {
    replaceSpotlight_ = on;
    if (defaults_) defaults_->set(QStringLiteral("launcher.spotlight"), on);
    emit changed();
    if (auto* h = host()) h->updateBindings();
}

void AppLauncher::setSpotlightActive(bool active) {
    spotlightActive_ = active;
    emit changed();
}

void AppLauncher::setLoadFailed(bool failed) {
    loadFailed_ = failed;
    emit changed();
}

void AppLauncher::start(LauncherHost& host) {
    host_ = &host;
    hostLifetime_ = host.lifetime();
    suspended_ = false;
    if (enabled_) registerSaved();
}

void AppLauncher::present() {
    if (!enabled_ || suspended_ || !host()) return;
    if (!panel_) panel_ = makePanel_ ? makePanel_() : std::make_unique<LauncherPanel>();
    if (panel_) panel_->show();
    emit changed();
}

void AppLauncher::registerSaved() {
    // The system hot-key service arrives with the launcher itself; until then the saved key
    // counts as installed.
    installed_ = binding_;
    problem_.reset();
    emit changed();
}

void AppLauncher::unregister() {
    installed_.reset();
    problem_.reset();
    emit changed();
}

void AppLauncher::hotKeyPressed() {
    if (auto* h = host()) h->toggleLauncher();
}

}  // namespace ovinta
