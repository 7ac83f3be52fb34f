#include "app/program.h"

#include "app/switcher.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_scenario_fixture.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/sim_updater.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcut_tap.h"

namespace ovinta::test {
namespace {

class ProgramTest : public SimMacTest {
protected:
    ProgramTest() {
        bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
        mac.setArguments({"ovinta"});
        defaults.set("switcher.enabled", true);
    }
    std::unique_ptr<OvintaApp> build() {
        ProgramServices services{defaults, bundle, mac.workspace(), mac.accessibility(), mac.windowServer(),
                                 mac.screenCapture(), mac.screenService(), mac.displayOptions(), events, bar,
                                 loginItems, updater, log, runtime.wall, [this] { ++quits; }};
        return buildProgram(services);
    }
    MemoryDefaults defaults;
    SimBundle bundle;
    SimEventSystem events;
    SimStatusBar bar;
    SimLoginItemService loginItems;
    SimUpdater updater;
    CapturedLog log;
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
    EXPECT_TRUE(s.settingsWindow().isVisible());
    EXPECT_EQ(defaults.boolean("brand.ovinta.introduction.v1"), true);

    const auto& menu = item->menu();
    std::size_t quit = menu.size() - 1;
    ASSERT_EQ(menu[quit].title, "Avslutt Ovinta");
    item->choose(quit);
    EXPECT_EQ(quits, 0);  // after the current pass
    runtime.runUntilIdle();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(s.access().running());
    EXPECT_TRUE(events.taps().empty());
    app.reset();
    runtime.runUntilIdle();
}

}  // namespace
}  // namespace ovinta::test
