#pragma once
// Builds the program on its platform: the application with its coordinator and menu-bar item.
// The composition root chooses the services and supplies the windows' views.
#include "app/ovinta_app.h"
#include "app/ovinta_brand.h"
#include "app/switcher_environment.h"
#include "platform/platform_services.h"

#include <functional>
#include <memory>

namespace ovinta {

class LauncherPanel;
class LidOverlayWindow;
class SettingsWindow;
class SwitcherPanel;

// The views of the windows the coordinator makes on first use; empty makers leave those windows
// without views.
struct ProgramWindows {
    std::function<std::unique_ptr<SwitcherPanel>()> makePanel;
    std::function<std::unique_ptr<SettingsWindow>(const SettingsContext&)> makeSettingsWindow;
    std::function<std::unique_ptr<LauncherPanel>()> makeLauncherPanel;
    // The lid overlay's full-screen window, made for each run of an effect.
    std::function<std::unique_ptr<LidOverlayWindow>()> makeLidWindow;
    // The switcher panel's window and its quit menu and force-quit sheet (see SwitcherEnvironment).
    std::function<std::optional<PanelWindowState>(const SwitcherPanel&)> panelWindow;
    std::function<bool(QuitMenu&, const RunningApplication&)> popUpQuitMenu;
    std::function<void(const ForceQuitConfirmation&, std::function<void(int)>)> beginQuitSheet;
    // Draws system symbols (the menu-bar image's fallback).
    OvintaBrand::SymbolImage symbols;
};

// The application, not launched yet: call launch() once the run loop is about to start. `quit`
// ends the run loop; it is called after the coordinator's termination.
std::unique_ptr<OvintaApp> buildProgram(const PlatformServices& platform, std::function<void()> quit,
                                        ProgramWindows windows = {});

}  // namespace ovinta
