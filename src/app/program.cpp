/*
 * Wires the window makers and platform services into one SwitcherEnvironment, then moves it into a
 * new OvintaApp; the launcher and lid makers run later, when the coordinator is built.
 */
#include "app/program.h"

#include "app/switcher.h"
#include "launcher/app_launcher.h"
#include "lid/lid_controller.h"
#include "settings/settings_window.h"

namespace ovinta {

std::unique_ptr<OvintaApp> buildProgram(const PlatformServices& platform, std::function<void()> quit,
                                        ProgramWindows windows) {
    OvintaBrand::install(&platform.bundle, windows.symbols);
    SwitcherEnvironment env{platform};
    // The lambda copies just the maker it needs, because it can run after `windows` has gone; the
    // services come in as an argument at each call instead of being captured.
    env.makeLauncher = [makePanel = windows.makeLauncherPanel](const PlatformServices& services) {
        return std::make_unique<AppLauncher>(&services.defaults, AppLauncher::Services::of(services), makePanel);
    };
    env.makeLid = [makeWindow = windows.makeLidWindow](const PlatformServices& services) {
        auto lid = LidController::Environment::of(services);
        lid.overlay.makeWindow = makeWindow;
        return std::make_unique<LidController>(std::move(lid));
    };
    env.makePanel = windows.makePanel;
    env.panelWindow = windows.panelWindow;
    env.popUpQuitMenu = windows.popUpQuitMenu;
    env.beginQuitSheet = windows.beginQuitSheet;
    env.makeSettingsWindow = windows.makeSettingsWindow;
    return std::make_unique<OvintaApp>(std::move(env), std::move(quit));
}

}  // namespace ovinta
