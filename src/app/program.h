#pragma once
// Builds the program on its platform: the application with its coordinator and menu-bar item.
// The composition root chooses the services and supplies the windows' views.
#include "app/ovinta_app.h"
#include "app/ovinta_brand.h"
#include "app/switcher_environment.h"
#include "model/gallery_library.h"

#include <functional>
#include <memory>

namespace ovinta {

class Accessibility;
class Bundle;
class DisplayOptions;
class EventSystem;
class LauncherPanel;
class LoginItemService;
class ScreenCapture;
class Screens;
class SettingsWindow;
class StatusBar;
class SwitcherPanel;
class SystemLog;
class UpdateService;
class UserDefaults;
class WallClock;
class WindowServer;
class Workspace;

struct ProgramServices {
    UserDefaults& defaults;
    const Bundle& bundle;
    Workspace& workspace;
    Accessibility& accessibility;
    WindowServer& windowServer;
    ScreenCapture& screenCapture;
    Screens& screens;
    DisplayOptions& displayOptions;
    EventSystem& events;
    StatusBar& statusBar;
    LoginItemService& loginItems;
    UpdateService& updates;
    SystemLog& log;
    const WallClock& wall;
    // Ends the run loop; called after the coordinator's termination.
    std::function<void()> quit;
    // Audio, file chooser and folders for the gallery library, when the platform has them.
    GalleryLibrary::Environment gallery = {};
};

// The views of the windows the coordinator makes on first use; empty makers leave those windows
// without views.
struct ProgramWindows {
    std::function<std::unique_ptr<SwitcherPanel>()> makePanel;
    std::function<std::unique_ptr<SettingsWindow>(const SettingsContext&)> makeSettingsWindow;
    std::function<std::unique_ptr<LauncherPanel>()> makeLauncherPanel;
    // The switcher panel's window and its quit menu and force-quit sheet (see SwitcherEnvironment).
    std::function<std::optional<PanelWindowState>(const SwitcherPanel&)> panelWindow;
    std::function<bool(QuitMenu&, const RunningApplication&)> popUpQuitMenu;
    std::function<void(const ForceQuitConfirmation&, std::function<void(int)>)> beginQuitSheet;
    // Draws system symbols (the menu-bar image's fallback).
    OvintaBrand::SymbolImage symbols;
};

// The application, not launched yet: call launch() once the run loop is about to start.
std::unique_ptr<OvintaApp> buildProgram(ProgramServices services, ProgramWindows windows = {});

}  // namespace ovinta
