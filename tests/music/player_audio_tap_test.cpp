// The system-audio level: what a buffer gives, and the tap's set-up and tear-down.
#include "music/player_audio_tap.h"
#include "platform/sim/sim_scenario_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Checks the level worked out from raw sample bytes, and then a whole tap run against a simulated
// audio system. A run is a task around listen(): it does nothing until the runtime gives it a
// turn, and it is ended through its handle. The simulation keeps the calls in order and counts the
// objects still alive, so the tests read set-up, tear-down and leftovers from there.
std::optional<float> levelOf(const QByteArray& bytes) {
    // The size is in bytes, not samples. The list only points at `buffer`, which points at
    // `bytes`, so both must live until level() has returned.
    AudioBuffer buffer{1, std::uint32_t(bytes.size()), bytes.constData()};
    return PlayerAudioTap::level(AudioBufferList{1, &buffer});
}

QByteArray floats(std::initializer_list<float> samples) {
    QByteArray bytes;
    // The samples are copied as they lie in memory, four bytes each, which is the form level()
    // reads.
    for (float s : samples) bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
    return bytes;
}

TEST(PlayerAudioTap, LevelOfABuffer) {
    // Three bytes hold no whole sample, so there is no level at all, which is different from the 0
    // that silence gives.
    EXPECT_EQ(levelOf(QByteArray(3, '\1')), std::nullopt);
    EXPECT_FLOAT_EQ(*levelOf(floats({-0.25f})), 0.25f);
    EXPECT_FLOAT_EQ(*levelOf(floats({0, 0, 0, 0})), 0.0f);
    // One NaN makes the level of the whole buffer 0, so it never reaches the caller.
    EXPECT_FLOAT_EQ(*levelOf(floats({0.5f, std::numeric_limits<float>::quiet_NaN()})), 0.0f);
    // The root of the mean square: (0.36 + 0.64) / 2 = 0.5.
    EXPECT_FLOAT_EQ(*levelOf(floats({0.6f, -0.8f})), std::sqrt(0.5f));
    EXPECT_EQ(PlayerAudioTap::level(AudioBufferList{0, nullptr}), std::nullopt);
}

class AudioTapTest : public SimMacTest {
protected:
    // Permission is granted up front, so a run fails only where a test asks for it.
    AudioTapTest() { mac.desktop().setPermission("audioCapture", true); }
    // Starts a tap's run; the handle cancels it.
    TaskHandle<void> start(const std::shared_ptr<PlayerAudioTap>& tap, DesktopPlayer player) {
        auto run = spawn(tap->listen(player));
        // Lets the run get through its set-up to the point where it waits, or to its end if a step
        // fails.
        runtime.runUntilIdle();
        return run;
    }
    SimAudioTaps& taps() { return mac.audioTaps(); }
};

TEST_F(AudioTapTest, RunFollowsTheBuffersAndTearsDownInOrder) {
    auto tap = PlayerAudioTap::make(taps());
    auto run = start(tap, DesktopPlayer::music);
    EXPECT_EQ(taps().calls(), QStringList({"createProcessTap", "tapFormat", "createAggregateDevice", "createIOProc",
                                           "startDevice"}));
    taps().deliver(floats({0.5f, -0.5f}));
    EXPECT_FLOAT_EQ(tap->rms(), 0.5f);
    taps().deliver(QByteArray(3, '\0'));
    // The three bytes give no level, so the previous one stays instead of falling to 0.
    EXPECT_FLOAT_EQ(tap->rms(), 0.5f);
    runtime.advance(125s);  // two wake-ups
    // The process tap, the aggregate device and the IO procedure. Waking up neither ends the run
    // nor builds anything anew.
    EXPECT_EQ(taps().liveObjects(), 3);
    run.cancel();
    runtime.runUntilIdle();
    EXPECT_TRUE(run.isDone());
    // Skips the five set-up calls. The rest undo them in reverse, so nothing is destroyed while
    // something made later still uses it.
    EXPECT_EQ(taps().calls().mid(5), QStringList({"stopDevice", "destroyIOProc", "destroyAggregateDevice",
                                                  "destroyProcessTap"}));
    EXPECT_EQ(taps().liveObjects(), 0);
    // Cancelling is an ordinary end and must not be reported as a failure.
    EXPECT_FALSE(tap->failed());
}

TEST_F(AudioTapTest, EachRunHasAFreshDeviceAndThePlayersProcesses) {
    // Spotify comes twice so that two devices for the same player can be compared; Music is at
    // index 2.
    for (DesktopPlayer player : {DesktopPlayer::spotify, DesktopPlayer::spotify, DesktopPlayer::music}) {
        auto tap = PlayerAudioTap::make(taps());
        auto run = start(tap, player);
        run.cancel();
        runtime.runUntilIdle();
    }
    const auto devices = taps().aggregateDescriptions();
    const auto descriptions = taps().tapDescriptions();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_NE(devices[0].uid, devices[1].uid);
    EXPECT_EQ(devices[0].name, devices[1].name);
    EXPECT_EQ(devices[0].name, QString::fromUtf8("Ovinta · Spotify"));
    EXPECT_EQ(devices[0].taps.size(), 1u);
    // The device finds its tap by this identifier, so both must be written alike, without braces.
    EXPECT_EQ(devices[0].taps[0].uid, descriptions[0].uuid.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(devices[0].isPrivate && devices[0].tapAutoStart && !devices[0].isStacked);
    EXPECT_EQ(descriptions[0].bundleIDs, QStringList({"com.spotify.client", "com.spotify.client.helper",
                                                      "com.spotify.client.helper.renderer"}));
    EXPECT_EQ(descriptions[2].bundleIDs, QStringList({"com.apple.Music"}));
    EXPECT_TRUE(descriptions[2].mixdown && descriptions[2].mono && descriptions[2].isPrivate &&
                !descriptions[2].exclusive && !descriptions[2].muted);
}

TEST_F(AudioTapTest, FailureAtEachStepLeavesNothing) {
    // The last two are no steps of the set-up: one makes the tap's format integer, the other
    // withdraws the permission.
    const char* steps[] = {"createProcessTap", "tapFormat", "createAggregateDevice", "createIOProc", "createIOProc!",
                           "startDevice", "format", "refused"};
    for (const char* step : steps) {
        taps().setFailingStep(QString::fromLatin1(step));
        // Both switches are set in every round, so the previous case leaves no trace in the next.
        taps().setIntegerFormat(QLatin1String(step) == QLatin1String("format"));
        mac.desktop().setPermission("audioCapture", QLatin1String(step) != QLatin1String("refused"));
        auto tap = PlayerAudioTap::make(taps());
        auto run = start(tap, DesktopPlayer::music);
        // The run ends by itself here; nobody cancels it.
        EXPECT_TRUE(run.isDone()) << step;
        EXPECT_TRUE(tap->failed()) << step;
        EXPECT_EQ(tap->rms(), 0) << step;
        EXPECT_EQ(taps().liveObjects(), 0) << step;
    }
}

TEST_F(AudioTapTest, CancelledBeforeStartingCreatesNothing) {
    auto tap = PlayerAudioTap::make(taps());
    // Spawned directly, because start() would give the run its first turn before it could be
    // cancelled.
    auto run = spawn(tap->listen(DesktopPlayer::music));
    run.cancel();
    runtime.runUntilIdle();
    EXPECT_TRUE(taps().calls().isEmpty());
    EXPECT_FALSE(tap->failed());
}

// The waveform's sampling ends at once when its tap fails and lets go of it, before the cancelled
// run had its first turn: the run must still find its object.
TEST_F(AudioTapTest, ARunOutlivesItsCallersHold) {
    auto tap = PlayerAudioTap::make(taps());
    std::weak_ptr<PlayerAudioTap> watched = tap;
    auto run = spawn(tap->listen(DesktopPlayer::music));
    run.cancel();
    tap.reset();
    // The caller's hold is gone, so it must be the waiting task that keeps the tap alive. It lets
    // go only after its turn.
    EXPECT_FALSE(watched.expired());
    runtime.runUntilIdle();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(taps().calls().isEmpty());
}

}  // namespace
}  // namespace ovinta::test
