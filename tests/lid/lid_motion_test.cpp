// The lid's progress from its angles: dead bands, the smoothed rate, the pause and the projection.
#include "lid/lid_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

const Instant t0{std::chrono::hours(1)};

// The motion and the clock carry over from one at() to the next, so the order of the samples in a
// test matters.
struct MotionFixture : ::testing::Test {
    LidMotion motion;
    Instant now = t0;
    double start = 78;
    std::optional<double> timeout;
    // One sample `gap` after the previous one.
    double at(double angle, Duration gap = 20ms, bool fine = true) {
        now += gap;
        return motion.sample(angle, start, now, fine, timeout);
    }
};

TEST_F(MotionFixture, ClosingFromRestRegistersThenMeasuresTheClampedRate) {
    EXPECT_EQ(at(80), 0);  // only anchors
    EXPECT_EQ(motion.lastMotion, std::nullopt);
    // (78 - 76) / 73. The first move after rest gives an amount but no rate yet.
    EXPECT_NEAR(at(76), 2.0 / 73, 1e-5);
    EXPECT_EQ(motion.projection.velocity, 0);
    EXPECT_EQ(motion.projection.instant, now);
    EXPECT_NEAR(at(70), 8.0 / 73, 1e-5);
    // 6 degrees in 20 ms counts as 6 / 0.065 or 92 degrees a second, held at 28.
    EXPECT_NEAR(motion.projection.velocity, 28.0 / 73, 1e-5);
    EXPECT_EQ(motion.direction, LidDirection::closing);
}

// Going on in the same direction, one degree is enough; turning back, it is ignored, so 59 stays
// registered when 60 comes.
TEST_F(MotionFixture, CoarseReadingsContinueButDoNotReverseByOneDegree) {
    at(64, 20ms, false);
    at(61, 20ms, false);  // registers closing from rest
    at(60, 20ms, false);
    EXPECT_EQ(motion.lastAngle, 60);
    at(59, 20ms, false);
    EXPECT_EQ(motion.lastAngle, 59);
    at(60, 20ms, false);  // a one-degree reversal
    EXPECT_EQ(motion.lastAngle, 59);
    EXPECT_EQ(motion.direction, LidDirection::closing);
}

TEST_F(MotionFixture, FineStepsCountFromTheRegisteredAngle) {
    at(70);
    at(69);
    const double before = at(68);
    // 0.1 degrees is too little and does not move the registered 68. The next step is measured
    // from there, so 67.8 counts as 0.2 and slow moves are not lost.
    EXPECT_EQ(at(67.9), before);
    EXPECT_EQ(motion.lastAngle, 68);
    EXPECT_GT(at(67.8), before);
    EXPECT_EQ(motion.lastAngle, 67.8);
}

TEST_F(MotionFixture, RatesUseAtLeast65MillisecondsAndAreClamped) {
    struct Case { double step; Duration gap; double velocity; };
    for (const Case c : {Case{1, 10ms, (1 / 0.065) / 73}, Case{5, 100ms, 28.0 / 73}}) {
        motion = {};
        now = t0;
        at(70);
        at(60);  // from rest: velocity 0
        // One degree in 10 ms is divided by 65 ms, giving 15.4 degrees a second; five in 100 ms
        // would be 50 and is held at 28.
        at(60 - c.step, c.gap);
        EXPECT_NEAR(motion.projection.velocity, c.velocity, 1e-9) << c.step;
    }
    EXPECT_NEAR(1 / 0.065, 15.4, 0.05);
}

TEST_F(MotionFixture, LaterRatesKeepThirtyPercentOfTheOld) {
    at(70);
    at(60);
    at(59, 100ms);  // 10 °/s
    const double first = 10.0 / 73;
    EXPECT_NEAR(motion.projection.velocity, first, 1e-9);
    at(57, 100ms);  // 20 °/s
    // The new rate takes 70 percent: 20 + (10 - 20) * 0.3 is 17 degrees a second.
    EXPECT_NEAR(motion.projection.velocity, 20.0 / 73 + (first - 20.0 / 73) * 0.3, 1e-9);
}

TEST_F(MotionFixture, PauseTimeoutHoldsThenEnds) {
    timeout = 5;
    at(60);
    const double held = at(40);
    EXPECT_GT(held, 0);
    EXPECT_EQ(at(40, 4900ms), held);
    EXPECT_EQ(at(40, 100ms), 0);
    timeout.reset();
    EXPECT_EQ(at(40, 60s), held);
}

TEST_F(MotionFixture, OpeningPastTheStartGivesNothing) {
    at(60);
    EXPECT_GT(at(50), 0);
    EXPECT_GT(at(70), 0);
    EXPECT_EQ(at(79), 0);
    EXPECT_EQ(motion.lastAngle, 79);
}

TEST(LidProjectionTest, OffsetGrowsThenFades) {
    const LidMotion::Projection p{t0, 2};
    EXPECT_DOUBLE_EQ(p.offset(t0 + 50ms), 0.1);
    // The offset has grown to 2 * 0.1 at 100 ms and is halfway back down here; at 200 ms it is
    // gone.
    EXPECT_DOUBLE_EQ(p.offset(t0 + 150ms), 0.1);
    EXPECT_EQ(p.offset(t0 + 200ms), 0);
    EXPECT_EQ(p.offset(t0 + 5s), 0);
    EXPECT_EQ(p.offset(t0 - 10ms), 0);
    EXPECT_EQ((LidMotion::Projection{std::nullopt, 2}.offset(t0)), 0);
    EXPECT_EQ((LidMotion::Projection{t0, 0}.offset(t0 + 50ms)), 0);
}

}  // namespace
}  // namespace ovinta
