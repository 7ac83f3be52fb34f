// The lid controller: when runs start and stop, what each sample does, its stored settings and
// the test on the display.
#include "lid/lid_controller.h"
#include "lid/lid_fixture.h"

#include <cmath>
#include <numbers>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// Builds the controller late, in make() or started(), so a test can first store the settings that
// the controller is to find.
struct LidControllerTest : test::LidWorld {
    std::unique_ptr<LidController> lidController;
    LidController& make() {
        LidController::Environment e;
        e.defaults = &defaults;
        e.workspace = &mac.workspace();
        e.hid = &mac.hid();
        e.overlay = overlayServices();
        lidController = std::make_unique<LidController>(e);
        return *lidController;
    }
    LidController& started() {
        auto& c = make();
        c.start();
        runtime.runUntilIdle();
        return c;
    }
    // Moves time in 1 ms steps so the feed reads at its own rate.
    void step(Duration total) {
        for (Duration d{}; d < total; d += 1ms) runtime.advance(1ms);
    }
    // The controller goes first and the work it left queued runs afterwards, while the simulated
    // Mac and the defaults still exist; a queued task therefore must not rely on the controller.
    ~LidControllerTest() override {
        lidController.reset();
        runtime.runUntilIdle();
    }
};

// A feed exists while the setting is on and no interruption holds. Enabling while locked is
// remembered and takes effect at the unlock.
TEST_F(LidControllerTest, RunsOnlyWhileEnabledAndUninterrupted) {
    auto& c = started();
    EXPECT_FALSE(c.feed());
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    c.setEnabled(true);
    EXPECT_FALSE(c.feed()) << "enabled while locked";
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_TRUE(c.feed());

    // Two interruptions overlap here. Each is tracked on its own, so the unlock ends one and the
    // feed stays away until the displays wake too.
    mac.desktop().sleepDisplays();
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(c.feed());
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(c.feed()) << "the display still sleeps";
    mac.desktop().wakeDisplays();
    runtime.runUntilIdle();
    EXPECT_TRUE(c.feed());

    LidFeed* feed = c.feed();
    c.sessionChanged(QStringLiteral("no.such.Notification"));
    EXPECT_EQ(c.feed(), feed);
    c.stop();
    EXPECT_FALSE(c.feed());
    EXPECT_FALSE(c.started());
}

TEST_F(LidControllerTest, ClosingTheLidPlaysTheClosingProfileOnTheBuiltInScreen) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    ASSERT_TRUE(c.feed());
    lid().moveTo(40, 1500ms);
    step(1500ms);
    EXPECT_EQ(c.indicator().degrees(), 40);
    // With the start angle at 78, a lid at 40 has gone 38 of the 73 degrees that count, about
    // 0.52.
    EXPECT_NEAR(c.overlay().target(), (78 - 40) / 73.0, 0.02);
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.screen.displayID, 7u);
    EXPECT_EQ(c.motion().direction, LidDirection::closing);

    lid().moveTo(110, 500ms);
    step(500ms);
    EXPECT_FALSE(c.overlay().running()) << "opened past the start angle";
    EXPECT_FALSE(window.open);
}

TEST_F(LidControllerTest, AChangedStartAngleMovesTheProgressAndTheFeedsBand) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    lid().moveTo(65, 300ms);
    step(400ms);
    EXPECT_GT(c.overlay().target(), 0);
    // At 65 the progress was 13 / 73 under the old start of 78. With the start at 60 the same lid
    // is still above it, and the next sample ends the run.
    c.setStartAngle(60);
    EXPECT_EQ(c.feed()->start(), 60);
    lid().moveTo(64, 40ms);
    step(100ms);
    EXPECT_FALSE(c.overlay().running()) << "65 lies above the new start";
    EXPECT_EQ(defaults.number(LidController::startAngleKey), 60);
}

// The limits apply when the controller hands a value out, not when it is stored: 3 acts as 30 and
// 120 as 95, yet both stay in the defaults as written.
TEST_F(LidControllerTest, StoredValuesAreHeldWithinTheirRangesWithoutRewritingThem) {
    defaults.set(LidController::startAngleKey, 3.0);
    defaults.set(LidController::pauseSecondsKey, 0.0);
    auto& c = make();
    EXPECT_EQ(c.startAngle(), 30);
    EXPECT_EQ(c.pauseSeconds(), 0.5);
    EXPECT_EQ(defaults.number(LidController::startAngleKey), 3.0);
    c.setStartAngle(120);
    EXPECT_EQ(c.startAngle(), 95);
    EXPECT_EQ(defaults.number(LidController::startAngleKey), 120);
    c.setPauseSeconds(std::nan(""));
    EXPECT_EQ(defaults.number(LidController::pauseSecondsKey), 0.0) << "non-finite values are refused";

    LidMotion motion;
    const Instant t = runtime.now();
    motion.sample(40, c.startAngle(), t, true, std::nullopt);
    EXPECT_TRUE(std::isfinite(motion.sample(20, c.startAngle(), t + 20ms, true, std::nullopt)));
}

// The opening profile counts when separate is set and the profile exists; otherwise the closing
// one plays both ways. Clearing separate leaves the opening profile unused, not deleted.
TEST_F(LidControllerTest, SeparateWithoutAnOpeningProfilePlaysTheClosingOne) {
    LidPreferences p;
    p.closing.style = LidStyle::blur;
    p.separate = true;
    EXPECT_EQ(LidController::effectiveProfile(p, LidDirection::opening).style, LidStyle::blur);
    p.opening = LidProfile{};
    p.opening->style = LidStyle::iris;
    EXPECT_EQ(LidController::effectiveProfile(p, LidDirection::opening).style, LidStyle::iris);
    EXPECT_EQ(LidController::effectiveProfile(p, LidDirection::closing).style, LidStyle::blur);
    p.separate = false;
    EXPECT_EQ(LidController::effectiveProfile(p, LidDirection::opening).style, LidStyle::blur);
}

TEST_F(LidControllerTest, TheTestEndsWithOneOfItsTextsAndAnEditClearsIt) {
    auto& c = started();  // disabled
    struct Case { LidStyle style; bool granted; bool canShow; const char* text; };
    // The outcome picks the text: a run with a still, a run without one because permission is
    // lacking, and no run at all because nothing can be drawn.
    for (const Case k : {Case{LidStyle::blur, true, true, "Prøvd med skjermbilde i minnet"},
                         Case{LidStyle::blur, false, true, "Prøvd uten skjermopptak"},
                         Case{LidStyle::shade, true, false, "Kunne ikke vise effekten."}}) {
        LidPreferences p;
        p.closing.style = k.style;
        c.setPreferences(p);
        mac.desktop().setScreenRecordingGranted(k.granted);
        renderable = k.canShow;
        c.tryOnDisplay();
        EXPECT_TRUE(c.testing());
        // The test's wave takes 2.8 s, so 2.9 s lies just past its end.
        runtime.advance(2900ms);
        EXPECT_FALSE(c.testing());
        EXPECT_EQ(c.lastTest(), QString::fromUtf8(k.text));
    }
    LidPreferences edited = c.preferences();
    edited.closing.style = LidStyle::wave;
    c.setPreferences(edited);
    EXPECT_EQ(c.lastTest(), std::nullopt);
    EXPECT_TRUE(defaults.contains("lid.effects.v1"));
}

TEST_F(LidControllerTest, ASecondPressOrARestartEndsTheTestWithoutAText) {
    auto& c = started();
    // The effects are off from the start, so setEnabled(false) changes no value here and must end
    // the test all the same.
    const std::function<void()> enders[] = {[&] { c.tryOnDisplay(); }, [&] { c.setEnabled(false); },
                                            [&] { mac.desktop().lockScreen(); }};
    for (const auto& end : enders) {
        c.tryOnDisplay();
        runtime.advance(500ms);
        end();
        runtime.runUntilIdle();
        EXPECT_FALSE(c.testing());
        EXPECT_EQ(c.lastTest(), std::nullopt);
        EXPECT_FALSE(c.overlay().running());
        // Undoes the lock of the third case; the wait of 3 s then passes the time at which the
        // ended test would have written its text.
        mac.desktop().unlockScreen();
        runtime.advance(3s);
        EXPECT_EQ(c.lastTest(), std::nullopt);
    }
}

TEST_F(LidControllerTest, DuringATestTheLidMovesOnlyTheIndicator) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    c.tryOnDisplay();
    runtime.advance(100ms);
    lid().setAngle(50);
    step(100ms);
    EXPECT_EQ(c.indicator().degrees(), 50);
    // The test swings as (1 - cos) * 0.39 over 2.8 s: 0.2 s in, that is about 0.039, far from the
    // 28 / 73 or 0.38 that the lid at 50 would give.
    const double expected = (1 - std::cos(2 * std::numbers::pi * 0.2 / 2.8)) * 0.39;
    EXPECT_NEAR(c.overlay().target(), expected, 0.01) << "the test's amount, not the lid's";
    EXPECT_TRUE(c.testing());
}

TEST_F(LidControllerTest, ASampleWithoutAReadingDismissesAndResets) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    lid().moveTo(50, 300ms);
    step(400ms);
    ASSERT_TRUE(c.overlay().running());
    // With the fine report off the coarse one has to serve, and an empty coarse report gives no
    // angle, so the sample carries no reading.
    lid().setFineReport(false);
    lid().setRawReport(1, std::vector<std::uint8_t>{});
    step(40ms);
    EXPECT_FALSE(c.overlay().running());
    EXPECT_EQ(c.indicator().degrees(), std::nullopt);
    EXPECT_EQ(c.motion().lastAngle, std::nullopt);
    lid().setRawReport(1, std::nullopt);
    runtime.advance(1s);
    EXPECT_EQ(c.motion().lastAngle, 50) << "the next good sample only anchors";
    EXPECT_FALSE(c.overlay().running());
}

TEST_F(LidControllerTest, ASampleWithoutAReadingDuringATestOnlyInterruptsItsFrame) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    c.tryOnDisplay();
    runtime.advance(500ms);
    ASSERT_TRUE(c.overlay().running());
    lid().setFineReport(false);
    lid().setRawReport(1, std::vector<std::uint8_t>{});
    step(40ms);
    EXPECT_EQ(c.indicator().degrees(), std::nullopt);
    EXPECT_TRUE(c.testing());
    lid().setRawReport(1, std::nullopt);
    // The failed read puts the feed to sleep for a second; the test keeps drawing meanwhile.
    runtime.advance(20ms);
    EXPECT_TRUE(c.overlay().running()) << "the test's next frame shows the effect again";
    EXPECT_TRUE(c.testing());
}

TEST_F(LidControllerTest, AWakeOfAnEarlierRunIsIgnored) {
    defaults.set(LidController::enabledKey, true);
    auto& c = started();
    lid().moveTo(60, 300ms);
    step(400ms);
    // Holding the old feed keeps it alive past the restart, so publish() can still be called, and
    // a new feed cannot get the same address, which gives the pointer comparison below its
    // meaning.
    const std::shared_ptr<LidFeed> earlier = c.feed()->shared_from_this();
    const LidFeed::Wake earlierWake = c.overlay().onFrame;
    c.restart();
    runtime.advance(100ms);
    ASSERT_NE(c.feed(), earlier.get());
    const int shows = window.shows;

    const LidFeed::Sample stale{LidSensor::Reading{20, true}, runtime.now()};
    earlier->publish(stale, earlierWake);
    runtime.runUntilIdle();
    EXPECT_EQ(c.indicator().degrees(), 60);
    EXPECT_EQ(window.shows, shows);
    EXPECT_EQ(earlier->take(), stale) << "left untaken";
}

// refresh() leaves its work in the queue, and here the queue runs after the controller is gone;
// the sensor must not be left open by it.
TEST_F(LidControllerTest, AReadingAskedForJustBeforeTheControllerGoesIsDropped) {
    auto& c = make();
    c.refresh();
    lidController.reset();
    runtime.runUntilIdle();
    EXPECT_FALSE(lid().isOpen());
}

TEST_F(LidControllerTest, TheIndicatorRoundsHalvesAwayAndNotifiesOnlyChanges) {
    auto& c = make();
    lid().setAngle(44.5);
    // The reading waits in the queue, so the connection made below is in time for its change.
    c.refresh();
    int notified = 0;
    QObject::connect(&c.indicator(), &LidAngleIndicator::degreesChanged, [&] { ++notified; });
    runtime.runUntilIdle();
    // 44.5 becomes 45, where rounding to even would give 44. The second refresh reads the same
    // angle and stays silent.
    EXPECT_EQ(c.indicator().degrees(), 45);
    c.refresh();
    runtime.runUntilIdle();
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(c.allowed());
    EXPECT_TRUE(c.available());
    EXPECT_FALSE(lid().isOpen()) << "closed again while the effects are off";
}

}  // namespace
}  // namespace ovinta
