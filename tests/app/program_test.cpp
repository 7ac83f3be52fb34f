#include "app/program.h"

#include "app/switcher.h"
#include "platform/host/instance_workspace.h"
#include "platform/host/single_instance.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_scenario_fixture.h"
#include "settings/views/settings_window_view.h"
#include "shortcuts/shortcut_tap.h"
#include "support/simulated_switcher_environment.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

class ProgramTest : public SimMacTest {
protected:
    // The stored setting is written before any program is built, so a launch finds the switcher
    // wanted and starts it.
    ProgramTest() {
        standIns.bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
        mac.desktop().setArguments({"ovinta"});
        defaults.set("switcher.enabled", true);
    }
    std::unique_ptr<OvintaApp> build() {
        // The settings window is supplied through a factory, which lets these tests run with the
        // real Qt view in an otherwise simulated program.
        ProgramWindows windows;
        windows.makeSettingsWindow = [](const SettingsContext& context) -> std::unique_ptr<SettingsWindow> {
            return std::make_unique<SettingsWindowView>(context, SettingsWindowView::Options{});
        };
        // Quitting only raises a counter, so the test process lives on and can look at the state
        // after termination.
        return buildProgram(simulatedServices(mac, standIns, defaults, runtime.wall), [this] { ++quits; }, windows);
    }
    MemoryDefaults defaults;
    // Must stay declared before the two references below, which bind to its members; members are
    // initialized in the order of their declaration.
    SimulatedStandIns standIns{mac};
    SimStatusBar& bar = standIns.statusBar;
    SimEventSystem& events = standIns.events;
    int quits = 0;
};

TEST_F(ProgramTest, RunsWithItsMenuBarItemAndQuitsThroughTermination) {
    auto app = build();
    app->launch();
    runtime.runUntilIdle();
    Switcher& s = app->switcher();
    EXPECT_TRUE(s.access().running());
    ASSERT_EQ(bar.items().size(), 1u);
    auto item = bar.items().front();
    EXPECT_EQ(item->accessibilityLabel(), "Ovinta");
    EXPECT_FALSE(item->image().isNull());
    // First run: the settings window opened on About and noted the introduction.
    EXPECT_EQ(s.navigation().page(), SettingsPage::about);
    EXPECT_EQ(s.settingsWindow().presentCount(), 1);
    EXPECT_EQ(defaults.boolean("brand.ovinta.introduction.v1"), true);

    const auto& menu = item->menu();
    std::size_t quit = menu.size() - 1;
    ASSERT_EQ(menu[quit].title, "Avslutt Ovinta");
    item->choose(quit);
    EXPECT_EQ(quits, 0);  // after the current pass
    runtime.runUntilIdle();
    EXPECT_EQ(quits, 1);
    // Termination has to stop the switcher and remove its event taps before the program object is
    // destroyed, so this is checked ahead of the reset.
    EXPECT_FALSE(s.access().running());
    EXPECT_TRUE(events.taps().empty());
    // Destroyed here rather than at the end of the scope, so that work still queued can finish
    // while the simulated services exist.
    app.reset();
    runtime.runUntilIdle();
}

// Presenting the settings at launch activates Ovinta's own application, so the first Command-Tab
// starts from the program; the window shows.
TEST_F(ProgramTest, TheSettingsAtLaunchActivateTheProgram) {
    auto app = build();
    // Another application must be in front beforehand; otherwise the check after the launch would
    // hold without any activation.
    ASSERT_NE(mac.workspace().frontmostApplication()->processIdentifier(), mac.workspace().processIdentifier());
    app->launch();
    runtime.runUntilIdle();
    auto front = mac.workspace().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->processIdentifier(), mac.workspace().processIdentifier());
    EXPECT_TRUE(app->switcher().settingsWindow().isVisible());
    app.reset();
    runtime.runUntilIdle();
}

// On the host a later copy learns of the first from the one-copy lock; its coordinator hands over
// through the workspace as on the Mac: the first is asked to come forward, and the later copy
// quits having written nothing and installed nothing.
TEST_F(ProgramTest, ALaterCopyOnTheHostHandsOverToTheFirst) {
    QTemporaryDir dir;
    SingleInstance first(dir.filePath("Ovinta"));
    // Both locks use the same path in a temporary directory, so the second finds it taken and
    // counts as the later copy.
    SingleInstance later(dir.filePath("Ovinta"));
    ASSERT_FALSE(later.first());
    QSignalSpy heard(&first, &SingleInstance::activationRequested);
    InstanceWorkspace workspace(mac.workspace(), later, standIns.bundle);
    PlatformServices platform{defaults,           standIns.bundle,          workspace,
                              mac.accessibility(), mac.windowServer(),       mac.screenCapture(),
                              mac.screenService(), mac.displayOptions(),     events,
                              bar,                 standIns.loginItems,      standIns.updater,
                              standIns.log,        runtime.wall,             standIns.audio,
                              standIns.chooser,    standIns.pasteboard,      standIns.processes,
                              standIns.folders};
    // The fixture has already stored the switcher setting. Without the reset that write would
    // count against the later copy, which must make none.
    defaults.resetWriteCount();
    auto app = buildProgram(platform, [this] { ++quits; });
    app->launch();
    runtime.runUntilIdle();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(events.taps().empty());
    EXPECT_EQ(defaults.writeCount(), 0);
    EXPECT_FALSE(app->switcher().access().running());
    // Waits in the Qt event loop, since the request travels between the two lock objects and not
    // on the virtual executor. The 30 seconds are an upper bound; the wait ends as soon as the
    // signal arrives.
    ASSERT_TRUE(heard.wait(30000));
    EXPECT_EQ(heard.first().at(0).toUInt(), 0u);
    app.reset();
    runtime.runUntilIdle();
}

}  // namespace
}  // namespace ovinta::test
