// The progress element: positions, texts, dragging and adjusting; the scale's bars and the
// sampling run that drives them.
#include "music/playback_progress.h"
#include "music/track_scale.h"
#include "music_fixture.h"
#include "platform/audio_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Checks how a track's duration, position and time of measurement become texts, fractions and seek
// targets, and how levels become bars. The first tests work on plain values with a fixed clock, so
// each expected number can be worked out by hand. The sampling tests hand inputs to update(), let
// the runtime go idle so that the run can start, then deliver samples and advance the virtual
// time. What a test reads before the runtime has run again is what update() changed by itself.
TEST(PlaybackProgressTime, MinutesAndSeconds) {
    // Seconds are cut, not rounded (59.9 gives 0:59), and minutes never roll over into hours: 3725
    // = 62 x 60 + 5. Negative and non-finite values give 0:00, while a huge finite one is held at
    // 1,000,000,000 seconds, which is 16666666 x 60 + 40.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},       {-5, "0:00"},      {std::nan(""), "0:00"},     {59.9, "0:59"},
        {60, "1:00"},      {3600, "60:00"},   {3725, "62:05"},           {std::numeric_limits<double>::infinity(), "0:00"},
        {-std::numeric_limits<double>::infinity(), "0:00"}, {1e300, "16666666:40"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaybackProgress::time(c.seconds), c.text) << c.seconds;
}

PlaybackProgress progressOf(double duration, double position, bool playing = false) {
    PlaybackProgress p;
    p.track.duration = duration;
    p.track.position = position;
    p.track.playing = playing;
    // A fixed time of measurement lets a test state an exact number of seconds after it, without
    // reading the real clock.
    p.track.measuredAt = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    return p;
}

TEST(PlaybackProgress, PositionAdvancesWhilePlayingAndStaysInTheTrack) {
    const QDateTime at = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    // Time is added only while playing, and the sum is held within the track: 198 + 5 = 203 gives
    // 200. A duration of 0 sets no upper bound, so 10 + 5 stays 15. A moment before the
    // measurement adds nothing rather than subtracting 5.
    const struct {
        double duration, position;
        bool playing;
        int later;  // seconds after the measurement
        double current;
    } cases[] = {
        {200, 10, true, 5, 15}, {200, 10, false, 5, 10}, {200, 198, true, 5, 200},
        {0, 10, true, 5, 15},   {200, -3, false, 0, 0},  {200, 10, true, -5, 10},
    };
    for (const auto& c : cases) {
        const auto p = progressOf(c.duration, c.position, c.playing);
        EXPECT_DOUBLE_EQ(p.current(at.addSecs(c.later)), c.current) << c.position << " +" << c.later;
    }
}

TEST(PlaybackProgress, ADragSeeksOnceOnReleaseAndShowsItsPointMeanwhile) {
    auto p = progressOf(200, 20);
    const QDateTime now = p.track.measuredAt;
    p.dragTo(10, 300);
    p.dragTo(150, 300);
    // The last point counts: 150 of 300 is half the width, and half of 200 seconds is 100, shown
    // as 1:40 instead of the track's own 20 seconds.
    EXPECT_DOUBLE_EQ(p.fraction(now), 0.5);
    EXPECT_EQ(p.elapsedText(now), "1:40");
    EXPECT_EQ(p.totalText(), "3:20");
    EXPECT_EQ(p.endDrag(), 100.0);
    // The first endDrag() hands out the target and clears the drag, so a second release cannot
    // seek again. The text then returns to 0:20, because ending a drag leaves the track's position
    // alone.
    EXPECT_EQ(p.endDrag(), std::nullopt);
    EXPECT_EQ(p.elapsedText(now), "0:20");

    // Points outside the scale are held at its ends. In the third case the width counts as at
    // least 1: 0.5 / 1 is half the track, 100 seconds, where dividing by the real width would give
    // 200.
    const struct {
        double x, width, seek;
    } ends[] = {{420, 300, 200}, {-30, 300, 0}, {0.5, 0.5, 100}, {75, 300, 50}};
    for (const auto& e : ends) {
        p.dragTo(e.x, e.width);
        EXPECT_EQ(p.endDrag(), e.seek) << e.x;
    }
}

TEST(PlaybackProgress, AccessibilityStepsFiveSecondsWithinTheTrack) {
    // Five seconds in the given direction, held within the track: 198 + 5 becomes 200 and 3 - 5
    // becomes 0.
    const struct {
        double position;
        int direction;
        double seek;
    } cases[] = {{198, 1, 200}, {3, -1, 0}, {100, 1, 105}, {100, -1, 95}};
    for (const auto& c : cases) {
        const auto p = progressOf(200, c.position);
        EXPECT_EQ(p.adjusted(p.track.measuredAt, c.direction), c.seek) << c.position;
    }
    const auto p = progressOf(200, 100);
    EXPECT_EQ(p.accessibilityValue(p.track.measuredAt), "1:40 av 3:20");
}

TEST(PlaybackProgress, ATrackWithoutDurationCannotBeDraggedOrAdjusted) {
    auto p = progressOf(0, 75);
    const QDateTime now = p.track.measuredAt;
    EXPECT_EQ(p.totalText(), "\u2013:\u2013\u2013");
    // The elapsed time needs no duration: 75 seconds is 1:15. Only the total turns into dashes,
    // and the fraction is 0 instead of a division by zero.
    EXPECT_EQ(p.elapsedText(now), "1:15");
    EXPECT_DOUBLE_EQ(p.fraction(now), 0);
    EXPECT_FALSE(p.tracksPointer());
    p.dragTo(150, 300);
    // dragTo() refuses to begin a drag here, which is why endDrag() has nothing to give.
    EXPECT_FALSE(p.drag);
    EXPECT_EQ(p.endDrag(), std::nullopt);
    EXPECT_EQ(p.adjusted(now, 1), std::nullopt);
    // An example has a usable duration of 36 seconds, so it is the flag alone that turns the
    // pointer off.
    auto example = progressOf(36, 14);
    example.example = true;
    EXPECT_FALSE(example.tracksPointer());
}

TEST(PlaybackProgress, ScaleHeightAndTimesFollowTheForm) {
    auto p = progressOf(200, 0);
    EXPECT_EQ(p.scaleHeight(), 24);
    EXPECT_EQ(p.fontSize(), 11);
    p.compact = true;
    EXPECT_EQ(p.scaleHeight(), 16);
    EXPECT_EQ(p.fontSize(), 10);
    // Compact is still set, so this also shows that condensed takes precedence: 12, not 16.
    p.condensed = true;
    EXPECT_EQ(p.scaleHeight(), 12);
    EXPECT_FALSE(p.showsTimes());
}

TEST(TrackScaleBars, CountPlacesAndHeights) {
    // The bars are 2.6 wide and spread so that the last one ends at the right edge: 9 - 2.6 = 6.4.
    const auto two = TrackScale::bars(QSizeF(9, 24), {}, false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].x(), 0);
    EXPECT_DOUBLE_EQ(two[1].x(), 6.4);
    // The count stays between 2 and 64, and a width of zero or NaN gives the lower limit.
    EXPECT_EQ(TrackScale::bars(QSizeF(400, 24), {}, false).size(), 64u);
    EXPECT_EQ(TrackScale::barCount(0), 2);
    EXPECT_EQ(TrackScale::barCount(std::nan("")), 2);

    // The newest levels are the rightmost bars; too few levels leave every bar at 0.
    const std::vector<double> levels = {0.9, 0.0, 1.0};
    const auto bars = TrackScale::bars(QSizeF(9.2, 24), levels, false);
    // Two bars take the last two levels, so 0.9 is dropped. Level 0 still gives the least height
    // of 2.6, centred at (24 - 2.6) / 2 = 10.7, and level 1 fills all 24.
    EXPECT_EQ(bars[0], QRectF(0, 10.7, 2.6, 2.6));
    EXPECT_EQ(bars[1], QRectF(6.6, 0, 2.6, 24));
    for (const auto& bar : TrackScale::bars(QSizeF(400, 24), levels, false)) EXPECT_DOUBLE_EQ(bar.height(), 2.6);
    // With the last argument true the heights come from a fixed curve and no levels are needed.
    // The first bar is 24 x (0.5225 + 0.12), about 15.4.
    EXPECT_DOUBLE_EQ(TrackScale::bars(QSizeF(300, 24), {}, true)[0].height(),
                     24 * (std::abs(0.52 * std::sin(0.4) + 0.32) + 0.12));
}

class TrackScaleTest : public MusicTest {
protected:
    // Every condition for a run is met here, so a test changes just the one it is about. No player
    // stands for a local song.
    TrackScale::Inputs playing(std::optional<DesktopPlayer> player, QStringList identity = {"Sang", "Band", "Plate"}) {
        TrackScale::Inputs in;
        in.wave = true;
        in.player = player;
        in.playing = true;
        in.active = true;
        in.identity = std::move(identity);
        return in;
    }
    // One sample of `level` from the tap, then the next sampling step.
    void sound(float level) {
        // The two samples have opposite signs but the same size, so their root mean square is
        // exactly the size of `level`.
        mac.audioTaps().deliver(floats({level, -level}));
        runtime.advance(TrackScale::interval);
    }
    TrackScale scale{library.get(), &mac.audioTaps()};
};

TEST_F(TrackScaleTest, TheRunsKeyNeedsWavePlayingActiveAndNoExample) {
    auto in = playing(DesktopPlayer::spotify);
    EXPECT_EQ(TrackScale::key(in), "Spotify");
    in.player = DesktopPlayer::music;
    EXPECT_EQ(TrackScale::key(in), "Musikk");
    in.player.reset();
    EXPECT_EQ(TrackScale::key(in), "local");
    for (auto off : {&TrackScale::Inputs::wave, &TrackScale::Inputs::playing, &TrackScale::Inputs::active}) {
        // A copy is switched off each time, so one condition alone is missing in each round.
        auto without = in;
        without.*off = false;
        EXPECT_EQ(TrackScale::key(without), std::nullopt);
    }
    in.example = true;
    EXPECT_EQ(TrackScale::key(in), std::nullopt);
}

TEST_F(TrackScaleTest, SilentSpotifyFallsBackToTheLineAndSoundBringsTheBarsBack) {
    scale.update(playing(DesktopPlayer::spotify));
    runtime.runUntilIdle();
    EXPECT_FALSE(scale.showsWaveform());
    // The run has taken samples but heard nothing: the row of levels is filled, yet the line is
    // shown.
    EXPECT_EQ(scale.levels().size(), 64u);
    sound(0.5f);
    EXPECT_TRUE(scale.showsWaveform());
    EXPECT_EQ(scale.toolTip(), TrackScale::seekHint);
    // A sample of 0.5 comes out as 1.0, so the levels are scaled and not the raw values from the
    // tap.
    EXPECT_DOUBLE_EQ(scale.levels().back(), 1.0);
    // Sixty silent samples keep the bars; the 61st gives the line and the hint.
    for (int i = 0; i < 60; ++i) sound(0);
    EXPECT_TRUE(scale.showsWaveform());
    EXPECT_FALSE(scale.failed());
    sound(0);
    EXPECT_FALSE(scale.showsWaveform());
    EXPECT_EQ(scale.toolTip(), TrackScale::noAudioHint);
    // Because the run survives the fallback, the next sound restores the bars without another
    // update().
    EXPECT_EQ(scale.runningKey(), "Spotify");  // the sampling goes on
    sound(0.3f);
    EXPECT_TRUE(scale.showsWaveform());
    EXPECT_EQ(scale.toolTip(), TrackScale::seekHint);
    scale.stop();
    runtime.runUntilIdle();
    EXPECT_EQ(mac.audioTaps().liveObjects(), 0);
}

TEST_F(TrackScaleTest, APlayerSwitchShowsTheLineUntilTheNewSourceIsHeard) {
    scale.update(playing(DesktopPlayer::spotify));
    runtime.runUntilIdle();
    sound(0.5f);
    ASSERT_TRUE(scale.showsWaveform());
    scale.update(playing(DesktopPlayer::music));
    // Read before the runtime runs again: update() itself must drop the old player's signal, or
    // its bars would pass for the new player's.
    EXPECT_FALSE(scale.showsWaveform());
    runtime.runUntilIdle();
    EXPECT_EQ(scale.runningKey(), "Musikk");
    sound(0.4f);
    EXPECT_TRUE(scale.showsWaveform());
}

TEST_F(TrackScaleTest, ANewTrackStartsAfreshAndPausingFreezesTheBars) {
    scale.update(playing(DesktopPlayer::spotify));
    runtime.runUntilIdle();
    sound(0.5f);
    sound(0.25f);
    auto paused = playing(DesktopPlayer::spotify);
    paused.playing = false;
    scale.update(paused);
    runtime.runUntilIdle();
    // The pause ends the run but keeps levels and signal, since the identity is unchanged.
    const auto frozen = scale.levels();
    runtime.advance(1s);
    EXPECT_EQ(scale.levels(), frozen);
    EXPECT_TRUE(scale.showsWaveform());
    EXPECT_EQ(scale.runningKey(), std::nullopt);

    auto other = paused;
    other.identity = QStringList{"Annen", "Band", "Plate"};
    scale.update(other);
    // The new identity clears the levels at once, although the paused inputs start no run.
    EXPECT_TRUE(scale.levels().empty());
    EXPECT_FALSE(scale.showsWaveform());
}

TEST_F(TrackScaleTest, AFailedTapEndsTheRunWithTheHint) {
    mac.audioTaps().setFailingStep(QStringLiteral("createProcessTap"));
    scale.update(playing(DesktopPlayer::music));
    runtime.runUntilIdle();
    // The tap fails in its own task, so the sampler gets one more step to notice it and then
    // another turn to finish. Unlike silence, this failure ends the sampling.
    runtime.advance(TrackScale::interval);
    runtime.runUntilIdle();
    EXPECT_TRUE(scale.failed());
    EXPECT_FALSE(scale.showsWaveform());
    EXPECT_FALSE(scale.sampling());
}

TEST_F(TrackScaleTest, ALocalSongIsMeteredWhileItPlaysAndTheMeterIsSwitchedOffAfter) {
    playLocalSong();
    auto record = audio.last();
    record->level = [](double) { return 0.5; };
    scale.update(playing(std::nullopt));
    runtime.runUntilIdle();
    EXPECT_TRUE(record->metering);
    EXPECT_TRUE(scale.showsWaveform());
    runtime.advance(TrackScale::interval);
    // One reading when the run starts and one after the interval.
    EXPECT_EQ(record->meterUpdates, 2);
    // A local player that pauses counts as silence, and its meter is not read.
    library->togglePlayback();
    // The inputs still say playing, so the run goes on and counts 61 silent steps, one past the
    // limit.
    runtime.advance(TrackScale::interval * 61);
    EXPECT_TRUE(scale.failed());
    EXPECT_EQ(record->meterUpdates, 2);
    scale.stop();
    runtime.runUntilIdle();
    EXPECT_FALSE(record->metering);
}

TEST_F(TrackScaleTest, ReduceMotionSamplesEvery160Milliseconds) {
    auto in = playing(DesktopPlayer::spotify);
    in.reduced = true;
    scale.update(in);
    runtime.runUntilIdle();
    mac.audioTaps().deliver(floats({0.5f}));
    runtime.advance(TrackScale::interval);
    EXPECT_FALSE(scale.hasSignal());
    // The remainder brings the total to exactly one reduced interval. The sample came after the
    // run's first reading, so the next one is the first that can hear it.
    runtime.advance(TrackScale::reducedInterval - TrackScale::interval);
    EXPECT_TRUE(scale.hasSignal());
}

}  // namespace
}  // namespace ovinta::test
