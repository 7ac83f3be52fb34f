/*
 * Checks the screen service and the display options against the default scenario and against
 * changes made through the desktop or the simulated services. Frames are compared in event space,
 * where y grows upwards from the bottom of the main screen, so positions from the window list have
 * to be flipped. The signal tests connect their spies before the change and let the runtime go
 * idle before they count.
 */
#include "sim_scenario_fixture.h"

#include <QSignalSpy>

namespace ovinta::test {
namespace {

using ScreensTest = SimMacTest;

TEST_F(ScreensTest, FramesAreInTheEventSpace) {
    auto& screens = mac.screenService();
    auto list = screens.screens();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].frame, QRectF(0, 0, 1512, 982));
    // The Dock takes 70 at the bottom and the menu bar 24 at the top, which leaves a height of 888
    // and a top edge at 958.
    EXPECT_EQ(list[0].visibleFrame, QRectF(0, 70, 1512, 982 - 24 - 70)) << "above the Dock, below the menu bar";
    // The external screen is 1080 high with its top at the main one's top: its bottom lies 98 lower.
    EXPECT_EQ(list[1].frame, QRectF(1512, 982 - 1080, 1920, 1080));
    EXPECT_EQ(list[1].displayID, 2u);
    EXPECT_EQ(screens.mainScreen()->displayID, 1u);
    EXPECT_EQ(screens.builtInScreen()->displayID, 1u);
    // The middle of the main screen: half of 1512 and half of 982.
    EXPECT_EQ(screens.pointerLocation(), QPointF(756, 491));
    // The external screen spans x from 1512 to 3432 and y from -98 to 982, so this point lies
    // inside it.
    EXPECT_EQ(screens.screen(QPointF(2000, 10))->displayID, 2u);
    // Only y is flipped, about the main screen's height: 982 - 60 = 922.
    EXPECT_EQ(screens.space().convert(QPointF(60, 60), CoordinateSpace::windowList, CoordinateSpace::event),
              QPointF(60, 922));
}

// The display and session queries follow the desktop's sleep, lock and user switching.
TEST_F(ScreensTest, FlagsAndTheSessionFollowTheDesktop) {
    auto& screens = mac.screenService();
    // Asks the service again on each call and returns a copy, so a check never looks at flags from
    // before the last change.
    auto builtIn = [&] { return *screens.builtInScreen(); };
    EXPECT_TRUE(builtIn().active);
    EXPECT_FALSE(builtIn().mirrored);
    EXPECT_EQ(builtIn().maximumFramesPerSecond, 60);
    EXPECT_EQ(screens.session(), (LoginSession{true, false}));
    struct Case { void (SimDesktop::*act)(); bool asleep; LoginSession session; };
    // The steps share one desktop and each starts from the state the one before left, so their
    // order matters. The session is resigned while locked, which is why it stays locked when it
    // becomes active again and is only free after the unlock.
    for (const Case c : {Case{&SimDesktop::sleepDisplays, true, {true, false}},
                         Case{&SimDesktop::wakeDisplays, false, {true, false}},
                         Case{&SimDesktop::lockScreen, false, {true, true}},
                         Case{&SimDesktop::resignSession, false, {false, true}},
                         Case{&SimDesktop::activateSession, false, {true, true}},
                         Case{&SimDesktop::unlockScreen, false, {true, false}},
                         Case{&SimDesktop::sleepSystem, true, {true, false}},
                         Case{&SimDesktop::wakeSystem, false, {true, false}}}) {
        (mac.desktop().*c.act)();
        EXPECT_EQ(builtIn().asleep, c.asleep);
        EXPECT_EQ(screens.session(), c.session);
    }
}

TEST_F(ScreensTest, ChangesAreSignalled) {
    auto& screens = mac.screenService();
    QSignalSpy changed(&screens, &Screens::screensChanged);
    auto list = mac.desktop().screens();
    // Takes away the external screen, which is last in the list.
    list.pop_back();
    mac.screenService().setScreens(list);
    runtime.runUntilIdle();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(screens.screens().size(), 1u);
    // Passes both when there is no built-in screen and when it is display 1.
    EXPECT_FALSE(screens.builtInScreen() && screens.builtInScreen()->displayID != 1u);
}

TEST_F(ScreensTest, DisplayOptionsSignalEachChangeOnce) {
    auto& options = mac.displayOptions();
    QSignalSpy motion(&options, &DisplayOptions::reduceMotionChanged);
    QSignalSpy transparency(&options, &DisplayOptions::reduceTransparencyChanged);
    QSignalSpy contrast(&options, &DisplayOptions::increaseContrastChanged);
    QSignalSpy appearance(&options, &DisplayOptions::appearanceChanged);
    EXPECT_EQ(options.appearance(), SystemAppearance::dark);
    mac.displayOptions().setReduceMotion(true);
    // The same value a second time must not signal, so the count below stays at 1.
    mac.displayOptions().setReduceMotion(true);
    mac.displayOptions().setReduceTransparency(true);
    mac.displayOptions().setIncreaseContrast(true);
    mac.displayOptions().setAppearance(SystemAppearance::light);
    runtime.runUntilIdle();
    EXPECT_EQ(motion.count(), 1);
    // The signal carries the new value as its first argument.
    EXPECT_EQ(motion.first().first().toBool(), true);
    EXPECT_EQ(transparency.count(), 1);
    EXPECT_EQ(contrast.count(), 1);
    EXPECT_EQ(appearance.count(), 1);
    EXPECT_TRUE(options.reduceMotion() && options.reduceTransparency() && options.increaseContrast());
    EXPECT_EQ(options.appearance(), SystemAppearance::light);
}

}  // namespace
}  // namespace ovinta::test
