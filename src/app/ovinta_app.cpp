/*
 * Ties the coordinator to its menu-bar item and carries out quit and activate requests, which
 * reach it through the application pointer it puts in the environment.
 */
#include "app/ovinta_app.h"

#include "app/ovinta_menu.h"
#include "app/switcher.h"
#include "platform/status_item.h"
#include "platform/workspace.h"
#include "runtime/main_executor.h"

namespace ovinta {

OvintaApp::OvintaApp(SwitcherEnvironment environment, std::function<void()> quit)
    : workspace_(&environment.platform.workspace), quit_(std::move(quit)) {
    // The environment is moved into the coordinator below, so the pointer is set and the status
    // bar fetched first.
    environment.application = this;
    StatusBar& statusBar = environment.platform.statusBar;
    switcher_ = std::make_unique<Switcher>(std::move(environment));
    item_ = statusBar.addItem();
    menu_ = std::make_unique<OvintaMenu>(*switcher_, item_);
}

OvintaApp::~OvintaApp() {
    // The menu works on the coordinator, so it goes first.
    menu_.reset();
    switcher_.reset();
}

void OvintaApp::launch() { switcher_->applicationDidFinishLaunching(); }

void OvintaApp::terminate() {
    if (quitting_) return;
    // Set before posting, so repeated requests still end the coordinator only once.
    quitting_ = true;
    // Like the application object, quitting finishes the current pass first.
    mainExecutor().post([this] {
        switcher_->applicationWillTerminate();
        if (quit_) quit_();
    });
}

void OvintaApp::activate() {
    if (!workspace_) return;
    if (auto self = workspace_->application(workspace_->processIdentifier())) {
        self->unhide();
        self->activate(ActivationOption::activateIgnoringOtherApps);
    }
}

}  // namespace ovinta
