#pragma once
// The application: one coordinator as its delegate, and one scene, the menu-bar item with its
// menu. launch() is the end of launching (the coordinator's start-up); terminate() quits through
// the coordinator's termination sequence.
#include "app/application_object.h"
#include "app/switcher_environment.h"

#include <functional>
#include <memory>

namespace ovinta {

class OvintaMenu;
class StatusItem;
class Switcher;

class OvintaApp final : public ApplicationObject {
public:
    // Its menu-bar item goes on the platform's status bar; `quit` ends the run loop once the
    // coordinator has terminated.
    OvintaApp(SwitcherEnvironment environment, std::function<void()> quit);
    ~OvintaApp() override;

    void launch();
    void terminate() override;
    void activate() override;

    Switcher& switcher() { return *switcher_; }
    StatusItem& statusItem() { return *item_; }
    OvintaMenu& menu() { return *menu_; }

private:
    Workspace* workspace_;
    std::function<void()> quit_;
    std::unique_ptr<Switcher> switcher_;
    std::shared_ptr<StatusItem> item_;
    std::unique_ptr<OvintaMenu> menu_;
    bool quitting_ = false;
};

}  // namespace ovinta
