#pragma once
// What the coordinator is built on: the platform's services and the makers of the objects and
// windows of other subsystems that it owns. A maker left empty gives that subsystem's own type;
// tests hand in recording fakes. Every service outlives the coordinator.
#include "platform/platform_services.h"
#include "settings/settings_context.h"
#include "windows/force_quit_confirmation.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class AppLauncher;
class ApplicationObject;
class AutomationStore;
struct AutomationEnvironment;
class LidController;
class SettingsWindow;
class SwitcherPanel;
class QuitMenu;
class RunningApplication;

// The switcher panel's window as the window server sees it.
struct PanelWindowState {
    quint32 window = 0;   // the window server's number; 0 for none
    quint32 display = 0;  // the screen's display number; 0 for none
    bool onScreen = false;
    bool key = false;
    bool onActiveSpace = false;
};

struct SwitcherEnvironment {
    explicit SwitcherEnvironment(PlatformServices services) : platform(std::move(services)) {}

    PlatformServices platform;
    ApplicationObject* application = nullptr;

    std::function<std::unique_ptr<AutomationStore>(AutomationEnvironment)> makeAutomations;
    std::function<std::unique_ptr<LidController>(const PlatformServices&)> makeLid;
    std::function<std::unique_ptr<AppLauncher>(const PlatformServices&)> makeLauncher;
    // Windows made on first use and kept.
    std::function<std::unique_ptr<SwitcherPanel>()> makePanel;
    std::function<std::unique_ptr<SettingsWindow>(const SettingsContext&)> makeSettingsWindow;
    // The panel's window; without it no system-switcher watch runs and the probe reports what
    // the panel itself knows.
    std::function<std::optional<PanelWindowState>(const SwitcherPanel&)> panelWindow;
    // Pops the quit menu up at the pointer in the panel, synchronously: true when an item was
    // picked (the menu's choice holds it).
    std::function<bool(QuitMenu& menu, const RunningApplication& application)> popUpQuitMenu;
    // Begins the force-quit confirmation as a sheet on the panel; `answered` gets the response.
    std::function<void(const ForceQuitConfirmation& alert, std::function<void(int response)> answered)> beginQuitSheet;
};

}  // namespace ovinta
