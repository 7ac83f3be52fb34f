#include "app/program.h"

#include "app/switcher.h"
#include "launcher/app_launcher.h"
#include "settings/basic_settings_window.h"

namespace ovinta {

std::unique_ptr<OvintaApp> buildProgram(ProgramServices services, ProgramWindows windows) {
    OvintaBrand::install(&services.bundle, windows.symbols);
    SwitcherEnvironment env;
    env.defaults = &services.defaults;
    env.bundle = &services.bundle;
    env.workspace = &services.workspace;
    env.accessibility = &services.accessibility;
    env.windowServer = &services.windowServer;
    env.screenCapture = &services.screenCapture;
    env.screens = &services.screens;
    env.displayOptions = &services.displayOptions;
    env.events = &services.events;
    env.log = &services.log;
    env.loginItems = &services.loginItems;
    env.updates = &services.updates;
    env.wall = &services.wall;
    env.gallery = services.gallery;
    env.makeLauncher = [makePanel = windows.makeLauncherPanel](UserDefaults* defaults) {
        return std::make_unique<AppLauncher>(defaults, makePanel);
    };
    env.makePanel = windows.makePanel;
    env.panelWindow = windows.panelWindow;
    env.popUpQuitMenu = windows.popUpQuitMenu;
    env.beginQuitSheet = windows.beginQuitSheet;
    env.makeSettingsWindow = windows.makeSettingsWindow
                                 ? windows.makeSettingsWindow
                                 : std::function<std::unique_ptr<SettingsWindow>(const SettingsContext&)>(
                                       [](const SettingsContext& context) -> std::unique_ptr<SettingsWindow> {
                                           return std::make_unique<BasicSettingsWindow>(context);
                                       });
    return std::make_unique<OvintaApp>(std::move(env), services.statusBar, std::move(services.quit));
}

}  // namespace ovinta
