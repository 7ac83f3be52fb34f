#pragma once
// What the coordinator is built on: the platform's services and the makers of the objects and
// windows of other subsystems that it owns. A maker left empty gives that subsystem's own type;
// tests hand in recording fakes. Every service outlives the coordinator.
#include "model/gallery_library.h"

#include <functional>
#include <memory>

namespace ovinta {

class Accessibility;
class AppLauncher;
class ApplicationObject;
class AutomationStore;
class Bundle;
class DisplayOptions;
class EventSystem;
class LidController;
class LoginItemService;
class ScreenCapture;
class Screens;
class SettingsWindow;
class Switcher;
class SwitcherPanel;
class SystemLog;
class UpdateService;
class UserDefaults;
class WallClock;
class WindowServer;
class Workspace;

struct SwitcherEnvironment {
    UserDefaults* defaults = nullptr;
    const Bundle* bundle = nullptr;
    Workspace* workspace = nullptr;
    Accessibility* accessibility = nullptr;
    WindowServer* windowServer = nullptr;
    ScreenCapture* screenCapture = nullptr;
    Screens* screens = nullptr;
    DisplayOptions* displayOptions = nullptr;
    EventSystem* events = nullptr;
    SystemLog* log = nullptr;
    ApplicationObject* application = nullptr;
    LoginItemService* loginItems = nullptr;
    UpdateService* updates = nullptr;
    // Time stamps of report lines; the process's wall clock when none.
    const WallClock* wall = nullptr;
    // The gallery library's own needs beyond the defaults and screen capture (audio, file
    // chooser, folders, installed applications).
    GalleryLibrary::Environment gallery;

    std::function<std::unique_ptr<AutomationStore>(UserDefaults*)> makeAutomations;
    std::function<std::unique_ptr<LidController>(Workspace*)> makeLid;
    std::function<std::unique_ptr<AppLauncher>(UserDefaults*)> makeLauncher;
    // Windows made on first use and kept.
    std::function<std::unique_ptr<SwitcherPanel>()> makePanel;
    std::function<std::unique_ptr<SettingsWindow>(Switcher&)> makeSettingsWindow;
};

}  // namespace ovinta
