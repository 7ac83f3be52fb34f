// Quitting applications from the open panel: Command-Q, the tiles' quit menu and the force-quit
// confirmation. The panel stays; the application leaves it when its termination arrives.
#include "app/switcher.h"

#include "editor/gallery_editor.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/app_quit.h"
#include "windows/quit_menu.h"
#include "windows/window_catalog.h"

#include <algorithm>

namespace ovinta {

bool Switcher::inSession(const RunningApplicationPtr& app) const {
    return app && !app->isTerminated() && std::find(apps_.begin(), apps_.end(), app) != apps_.end();
}

void Switcher::requestQuit(const RunningApplicationPtr& app, bool force) {
    quitRequested_ = app;
    const bool asked = !app->isTerminated() && (force ? app->forceTerminate() : app->terminate());
    if (!asked) quitFailed(*app);
}

void Switcher::quitSelectedApp() {
    if (galleryEditor_ || quitAlert_) return;
    if (!panel_ || !panel_->isRevealed()) {
        // Command-Q during the show delay closes the switcher and quits nothing.
        hide(false);
        return;
    }
    const qint32 own = workspace_ ? workspace_->processIdentifier() : 0;
    auto target = AppQuit::selected(interaction_->value().index, apps_,
                                    selectsWindows_ ? &catalog_->entries() : nullptr, own);
    if (!target) {
        beep();
        return;
    }
    requestQuit(target->application(), false);
}

void Switcher::keepOpenForWidget() {
    if (!access_->running() || !sessionOpen()) return;
    systemSwitcherCheck_.cancel();
    systemSwitcherCheck_ = {};
    tap_->keepOpen();
}

void Switcher::showQuitMenu(const RunningApplicationPtr& application) {
    // The caller's reference may live in the tile's quit control, which the menu's loop replaces.
    const RunningApplicationPtr app = application;
    if (galleryEditor_ || quitAlert_ || !panelVisible() || !inSession(app)) return;
    const qint64 generation = generation_;
    keepOpenForWidget();
    tap_->setConfirmingQuit(true);
    std::optional<QuitMenu::Action> picked;
    if (env_.popUpQuitMenu && env_.popUpQuitMenu(*quitMenu_, *app)) picked = quitMenu_->choice();
    tap_->setConfirmingQuit(false);
    // The session may have ended while the menu was up.
    if (generation_ == generation && picked) quitFromWidget(app, *picked == QuitMenu::Action::force);
}

void Switcher::quitFromWidget(const RunningApplicationPtr& app, bool force) {
    if (galleryEditor_ || quitAlert_ || !panelVisible() || !inSession(app)) return;
    keepOpenForWidget();
    // Finder and this program are never offered; a control that asks all the same only beeps.
    const qint32 own = workspace_ ? workspace_->processIdentifier() : 0;
    auto quit = AppQuit::make(app, own);
    if (!quit) {
        beep();
        return;
    }
    if (!force) {
        requestQuit(app, false);
        return;
    }
    const qint64 alert = ++quitAlerts_;
    quitAlert_ = quit->confirmation();
    quitAlertId_ = alert;
    tap_->setConfirmingQuit(true);
    QPointer<Switcher> self(this);
    auto answered = [self, alert, app](int response) {
        if (!self || !self->quitAlert_ || self->quitAlertId_ != alert) return;
        self->quitAlert_.reset();
        self->tap_->setConfirmingQuit(false);
        if (response == ForceQuitConfirmation::secondButtonResponse && !app->isTerminated()) self->requestQuit(app, true);
        self->showPanelAgain();
    };
    if (env_.beginQuitSheet)
        env_.beginQuitSheet(*quitAlert_, answered);
}

void Switcher::quitFailed(const RunningApplication& app) {
    const auto name = app.localizedName();
    access_->setMessage(L(QStringLiteral("Kunne ikke avslutte %@."), name ? *name : L(QStringLiteral("app"))));
    beep();
}

void Switcher::showPanelAgain() {
    if (!sessionOpen()) return;
    panel().prepare(*this, false);
    panel_->reveal();
    tap_->setPanelAreas(panel_->clickAreas(choiceCount()));
}

void Switcher::beep() {
    if (workspace_) workspace_->beep();
}

std::optional<QuitHover::Target> Switcher::quitControl(int index) {
    const qint32 ownPid = workspace_ ? workspace_->processIdentifier() : 0;
    return QuitHover::control(index, apps_, ownPid, this,
                              [this](const AppQuit& quit) { showQuitMenu(quit.application()); });
}

}  // namespace ovinta
