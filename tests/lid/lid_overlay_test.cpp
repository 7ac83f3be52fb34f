// The lid overlay: when a run starts and ends, its still, its easing on the display link's ticks,
// and its report lines.
#include "lid/lid_fixture.h"
#include "lid/lid_presentation_stats.h"

#include <cmath>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// Stands outside the fixture because a member named defaults there hides the function of that
// name.
LidEffect effect(LidStyle style) { return LidEffect{style, defaults(style)}; }

struct LidOverlayTest : test::LidWorld {
    // Built from services of the base class and destroyed before it, so the window can still write
    // to the log when it goes.
    LidOverlay overlay{overlayServices()};
    QStringList lines;
    void reportLines() {
        overlay.report = [this](const QString& l) { lines << l; };
    }
    // Updates and lets the transition show the window.
    void shown(double amount, LidStyle style, LidMotion::Projection p = {}) {
        overlay.update(amount, effect(style), p);
        runtime.runUntilIdle();
    }
};

TEST_F(LidOverlayTest, AnAmountOfZeroWhileIdleChangesNothing) {
    overlay.update(0, effect(LidStyle::blur), {});
    runtime.runUntilIdle();
    EXPECT_FALSE(overlay.running());
    EXPECT_EQ(overlay.current(), LidOverlay::neutralShade());
    EXPECT_EQ(window.shows, 0);
    EXPECT_EQ(mac.desktop().captureCount(), 0);
}

TEST_F(LidOverlayTest, AStillStyleTakesOneStillAndShowsOverTheBuiltInScreen) {
    shown(0.8, LidStyle::blur);
    EXPECT_EQ(mac.desktop().captureCount(), 1);
    ASSERT_EQ(window.shows, 1);
    EXPECT_TRUE(window.withStill);
    EXPECT_TRUE(overlay.usingSnapshot());
    EXPECT_EQ(window.screen.displayID, 7u);
    // The window opens almost clear and the ticks carry it towards 0.8.
    EXPECT_EQ(window.firstAmount, 0.03);
    ASSERT_TRUE(overlay.link());
    EXPECT_EQ(overlay.link()->preferredRange(), (DisplayLink::Range{60, 120, 120}));
    shown(0.7, LidStyle::blur);
    EXPECT_EQ(mac.desktop().captureCount(), 1) << "one still per run";

    // Dismissal drops the window, the still and the display link, but the last effect stays
    // readable through current().
    overlay.dismiss();
    EXPECT_FALSE(window.open) << "the window and its still are gone";
    EXPECT_FALSE(overlay.usingSnapshot());
    EXPECT_FALSE(overlay.link());
    EXPECT_EQ(overlay.current().style, LidStyle::blur);
}

// The replacement covers the whole effect, the edge included, and since the neutral shade needs no
// screen image no capture is made.
TEST_F(LidOverlayTest, ReduceMotionShowsTheNeutralShadeWithoutAStill) {
    mac.displayOptions().setReduceMotion(true);
    LidEffect vortex = effect(LidStyle::vortex);
    vortex.controls.edge = LidEdge::left;
    overlay.update(0.5, vortex, {});
    runtime.runUntilIdle();
    EXPECT_EQ(mac.desktop().captureCount(), 0);
    EXPECT_EQ(window.effect, LidOverlay::neutralShade());
    EXPECT_FALSE(window.withStill);
}

TEST_F(LidOverlayTest, WithoutAStillTheRunShowsOverTheLiveDesktop) {
    struct Case { const char* name; bool granted; bool fails; int captures; };
    // Without permission no capture is tried; a capture that fails still counts as one. Both runs
    // go on with the window, just without a still.
    for (const Case c : {Case{"no permission", false, false, 0}, Case{"failed capture", true, true, 1}}) {
        mac.desktop().setScreenRecordingGranted(c.granted);
        mac.desktop().setCaptureFails(c.fails);
        const int before = mac.desktop().captureCount();
        shown(0.5, LidStyle::blur);
        EXPECT_EQ(mac.desktop().captureCount() - before, c.captures) << c.name;
        EXPECT_EQ(window.shows, 1) << c.name;
        EXPECT_FALSE(overlay.usingSnapshot()) << c.name;
        overlay.dismiss();
        window.shows = 0;
    }
}

TEST_F(LidOverlayTest, ANotPresentableDisplayStartsNoRun) {
    struct Case { const char* name; std::function<void()> make; };
    const Case cases[] = {
        {"locked", [this] { mac.desktop().lockScreen(); }},
        {"asleep", [this] { mac.desktop().sleepDisplays(); }},
        {"another user", [this] { mac.desktop().resignSession(); }},
        {"no renderer", [this] { renderable = false; }},
    };
    for (const auto& c : cases) {
        c.make();
        shown(0.5, LidStyle::shade);
        EXPECT_FALSE(overlay.running()) << c.name;
        EXPECT_EQ(overlay.target(), 0.5) << c.name << ": the values are still recorded";
        // Undoes all the causes, whichever was set, so that the next case is stopped by its own
        // cause alone.
        mac.desktop().unlockScreen();
        mac.desktop().wakeDisplays();
        mac.desktop().activateSession();
        renderable = true;
        overlay.update(0, effect(LidStyle::shade), {});
    }
}

TEST_F(LidOverlayTest, TicksEaseTowardsTheTargetAndPauseWhenSettled) {
    shown(0.8, LidStyle::shade);
    const double period = 1.0 / 120;
    runtime.advance(fromSeconds(period));
    ASSERT_EQ(window.amounts.size(), 1u);
    // Share of the way from 0.03 to 0.8 covered in one tick: 1 - exp(-8.33 / 15) is 0.426, so the
    // first amount is about 0.358.
    const double closed = (window.amounts[0] - 0.03) / (0.8 - 0.03);
    EXPECT_NEAR(closed, 0.426, 0.001);
    EXPECT_NEAR(closed, 1 - std::exp(-period / 0.015), 1e-6);
    runtime.advance(300ms);
    // Exactly 0.8: after 300 ms an exponential alone would still be a trace short, so the last
    // step lands on the target and the link can pause.
    EXPECT_EQ(window.amounts.back(), 0.8);
    EXPECT_TRUE(overlay.link()->isPaused());
    const auto ticks = overlay.link()->ticks();
    overlay.update(0.8, effect(LidStyle::shade), {});  // no change
    EXPECT_TRUE(overlay.link()->isPaused());
    overlay.update(0.6, effect(LidStyle::shade), {});
    EXPECT_FALSE(overlay.link()->isPaused());
    runtime.advance(fromSeconds(period));
    EXPECT_EQ(overlay.link()->ticks(), ticks + 1);
}

TEST_F(LidOverlayTest, AProjectionIsFollowedMoreSlowlyAndTheGoalStaysWithinZeroAndOne) {
    // Same frame time as in the test above, but 0.217 of the way in place of 0.426.
    EXPECT_NEAR(LidOverlay::eased(0, 1, 1.0 / 120, true), 0.217, 0.001);
    shown(0.5, LidStyle::shade);
    runtime.advance(300ms);  // settled at 0.5
    // 0.5 - 0.7 would be -0.2, so the goal is held at 0 and no amount may fall below it.
    overlay.update(0.5, effect(LidStyle::shade), {runtime.now(), -7});  // offset −0.7 after 100 ms
    runtime.advance(200ms);
    ASSERT_FALSE(window.amounts.empty());
    for (double a : window.amounts) EXPECT_GE(a, 0);
    EXPECT_LT(*std::min_element(window.amounts.begin(), window.amounts.end()), 0.4);
}

// A tick that comes late (the main thread was busy) finds how long the samples have stopped.
TEST_F(LidOverlayTest, ATickLongAfterTheLastSampleDismisses) {
    // The limit lies between: at 440 to 448 ms since the sample the run goes on, from 460 ms it
    // ends.
    for (const auto [stall, open] : {std::pair{440ms, true}, std::pair{460ms, false}}) {
        shown(0.5, LidStyle::shade);
        runtime.advance(fromSeconds(1.0 / 120));
        // Sets the clock ahead without running the frames in between, as a blocked thread would.
        // The 1/120 s already passed is taken off, so the sample is then exactly stall old.
        runtime.executor.virtualClock().set(runtime.now() + stall - fromSeconds(1.0 / 120));
        runtime.advance(8ms);  // the late tick is dropped; the next frame comes within 8.3 ms
        EXPECT_EQ(window.open, open) << stall.count();
        EXPECT_EQ(overlay.running(), open);
        overlay.dismiss();
    }
}

TEST_F(LidOverlayTest, AStyleNeedingAStillAfterAShadeRunStartsAnewWithOne) {
    shown(0.5, LidStyle::shade);
    EXPECT_FALSE(window.withStill);
    // The shade run has no still to give, so going to blur needs a second run with a capture of
    // its own.
    shown(0.5, LidStyle::blur);
    EXPECT_EQ(window.shows, 2);
    EXPECT_TRUE(window.withStill);
}

TEST_F(LidOverlayTest, ReportModeWritesTheGapsOnDismissalAndFrameTimesOncePerBurst) {
    reportLines();
    shown(0.5, LidStyle::shade);
    runtime.advance(100ms);
    // The second sample comes 100 ms after the first, which is the longest gap and gives
    // maxInputMs=100.
    overlay.update(0.4, effect(LidStyle::shade), {});
    runtime.advance(20ms);
    ASSERT_TRUE(window.onPresented);
    overlay.dismiss();
    // The fake window stores onPresented without calling it, so no frame times are written and the
    // gaps are the one line.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("lid maxInputMs=100 maxTickMs=")) << lines[0].toStdString();
    overlay.dismiss();
    EXPECT_EQ(lines.size(), 1) << "nothing more while idle";
}

TEST(LidPresentationStatsTest, OneLinePerBurstOfASecond) {
    LidPresentationStats stats;
    QStringList lines;
    auto burst = [&](double from, int frames) {
        for (int i = 0; i < frames; ++i)
            if (auto l = stats.presented(from + i / 120.0)) lines << *l;
    };
    // 121 frames at 1/120 s span exactly one second, which completes the burst; each gap is 8.33
    // ms, written as 8.
    burst(10, 121);
    burst(10 + 121 / 120.0, 60);  // same burst
    EXPECT_EQ(lines, QStringList{"lid fps=120 medianMs=8 p95Ms=8"});
    burst(10 + 181 / 120.0 + 0.3, 121);
    EXPECT_EQ(lines.size(), 2) << "a pause of 0.3 s starts a new burst";
}

TEST(LidOverlayRangeTest, TheLinkAsksForTheScreensMaximum) {
    EXPECT_EQ(LidOverlay::linkRange(120), (DisplayLink::Range{60, 120, 120}));
    // The lower end of 60 cannot lie above the maximum, so 48 gives 48 for all three. A maximum of
    // 0 becomes 1.
    EXPECT_EQ(LidOverlay::linkRange(48), (DisplayLink::Range{48, 48, 48}));
    EXPECT_EQ(LidOverlay::linkRange(0), (DisplayLink::Range{1, 1, 1}));
}

}  // namespace
}  // namespace ovinta
