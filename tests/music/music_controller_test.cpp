// The music controller on virtual time, over players of the test's own.
#include "fake_music_access.h"
#include "music/music_controller.h"
#include "platform/sim/memory_defaults.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using Kind = PlayerReading::Kind;

// Drives a MusicController over a FakeAccess and compares what the controller publishes with the
// reads, sends and state reads that the fake records. Both players start out running, Music with a
// playing track and Spotify inactive. A test changes the fake's answers or delays, spawns a pass
// or gives a command, then runs the runtime and moves its clock, since the waits end on virtual
// time. The fixture's controller and those built inside tests share the one access, so its answers
// and counts carry over between them.
class MusicControllerTest : public RuntimeTest {
protected:
    MusicControllerTest() {
        access.pids = {{DesktopPlayer::music, 501}, {DesktopPlayer::spotify, 502}};
        access.answers[DesktopPlayer::music] = PlayerReading::track(trackNamed("Etterglød", true));
        access.answers[DesktopPlayer::spotify] = PlayerReading::of(Kind::inactive);
    }
    // Runs the ready work first so that it reaches its waits, then moves the clock, then runs what
    // those waits released. Moving the clock first would leave a wait that begins afterwards
    // unfinished.
    void settle(Duration d = 3s) {
        runtime.runUntilIdle();
        runtime.advance(d);
        runtime.runUntilIdle();
    }
    // One second covers a pass at the usual 100 ms read delay. A test that makes reads last a
    // second or more has to move the clock itself.
    void refreshNow() {
        spawn(music.refresh());
        settle(1s);
    }
    const PlayerReading& reading(DesktopPlayer p) { return music.readings().at(p); }

    MemoryDefaults defaults;
    FakeAccess access;
    MusicController music{defaults, &access};
};

TEST_F(MusicControllerTest, StoredSourceAndProgress) {
    struct Case {
        const char* source;
        const char* progress;
        MusicSource expectedSource;
        ProgressDesign expectedProgress;
    };
    // Titles are matched exactly: "Spotify " with its trailing space is no known source and falls
    // back to automatic. A null progress leaves the key unset, which gives the line.
    const Case cases[] = {
        {"Lokale filer", "Reaktiv bølge", MusicSource::local, ProgressDesign::wave},
        {"Spotify ", "Fremdrift", MusicSource::automatic, ProgressDesign::line},
        {"Musikk", nullptr, MusicSource::music, ProgressDesign::line},
    };
    for (const Case& c : cases) {
        MemoryDefaults d;
        d.set("music.source", QString::fromUtf8(c.source));
        if (c.progress) d.set("music.progress", QString::fromUtf8(c.progress));
        MusicController m(d, &access);
        EXPECT_EQ(m.source(), c.expectedSource) << c.source;
        EXPECT_EQ(m.progress(), c.expectedProgress) << c.source;
    }
}

TEST_F(MusicControllerTest, PassReadsTheSourcesRunningPlayersAtOnce) {
    const Instant start = runtime.now();
    spawn(music.refresh());
    runtime.runUntilIdle();
    runtime.advance(100ms);  // both reads take 100 ms, side by side
    runtime.runUntilIdle();
    EXPECT_EQ(runtime.now() - start, 100ms);
    // Two readings after 100 ms prove the overlap, because one read after the other would need 200
    // ms.
    ASSERT_EQ(music.readings().size(), 2u);
    EXPECT_TRUE(reading(DesktopPlayer::music).isTrack());
    EXPECT_EQ(reading(DesktopPlayer::spotify).kind, Kind::inactive);

    music.setSource(MusicSource::spotify);
    // The chosen player no longer runs, so the pass has nobody to ask, and the earlier readings
    // must not survive it.
    access.pids.erase(DesktopPlayer::spotify);
    refreshNow();
    EXPECT_TRUE(music.readings().empty());
    music.setSource(MusicSource::local);
    const int reads = access.reads;
    refreshNow();
    EXPECT_EQ(access.reads, reads);
}

TEST_F(MusicControllerTest, TargetChoosesByPlayingThenLastPlayer) {
    struct Case {
        const char* name;
        MusicSource source;
        bool musicPlaying, spotifyPlaying;
        std::optional<DesktopPlayer> last;
        bool localPlaying;
        std::optional<DesktopPlayer> expected;
    };
    const auto M = DesktopPlayer::music, S = DesktopPlayer::spotify;
    // Playing counts before history: Spotify plays and wins although Music had the last command.
    // With both paused the last player decides, and Music is the choice when there is none. An
    // empty result means that no desktop player is the target, as when a local song plays under
    // the automatic source.
    const Case cases[] = {
        {"spotify plays", MusicSource::automatic, false, true, M, false, S},
        {"both paused", MusicSource::automatic, false, false, std::nullopt, false, M},
        {"both paused, last spotify", MusicSource::automatic, false, false, S, false, S},
        {"local wins", MusicSource::automatic, true, true, std::nullopt, true, std::nullopt},
        {"chosen spotify", MusicSource::spotify, true, false, std::nullopt, false, S},
        {"local source", MusicSource::local, true, true, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryDefaults d;
        MusicController m(d, &access);
        access.answers[M] = PlayerReading::track(trackNamed("A", c.musicPlaying));
        access.answers[S] = PlayerReading::track(trackNamed("B", c.spotifyPlaying));
        // The last player comes from a command on a reading of it.
        spawn(m.refresh());
        // The readings must be in before the command, since control() does nothing on a player
        // without a track, and then the player would not become the last one.
        settle();
        if (c.last) m.control(PlaybackCommand::seek(1), *c.last);
        settle();
        access.answers[M] = PlayerReading::track(trackNamed("A", c.musicPlaying));
        m.setSource(c.source);
        EXPECT_EQ(m.target(c.localPlaying), c.expected) << c.name;
    }
    // A chosen player that is not running is still the target.
    MemoryDefaults d;
    MusicController m(d, &access);
    access.pids.erase(S);
    // No pass has run on this controller, so the answer comes from the chosen source alone.
    m.setSource(MusicSource::spotify);
    EXPECT_EQ(m.target(false), S);
}

TEST_F(MusicControllerTest, ControlOnIdleDoesNothing) {
    access.answers[DesktopPlayer::music] = PlayerReading::of(Kind::idle);
    refreshNow();
    // An unchanged ID shows that the command was turned away before it could overtake or start a
    // pass, not just before the send.
    const quint64 id = music.refreshID();
    music.control(PlaybackCommand::setPlaying(true), DesktopPlayer::music);
    settle();
    EXPECT_EQ(music.refreshID(), id);
    EXPECT_TRUE(access.sent.empty());
    EXPECT_EQ(music.commandError(), std::nullopt);
}

TEST_F(MusicControllerTest, TwoQuickTogglesSendInOrderAndConfirmOnce) {
    refreshNow();
    access.state = std::nullopt;  // the state never agrees: every delay is waited
    music.control(PlaybackCommand::setPlaying(false), DesktopPlayer::music);
    EXPECT_FALSE(reading(DesktopPlayer::music).info.playing);  // shown at once
    runtime.runUntilIdle();
    runtime.advance(20ms);
    music.control(PlaybackCommand::setPlaying(true), DesktopPlayer::music);
    EXPECT_TRUE(reading(DesktopPlayer::music).info.playing);
    const Instant second = runtime.now();
    const int readsBefore = access.reads;
    settle(5s);
    ASSERT_EQ(access.sent.size(), 2u);
    EXPECT_EQ(access.sent[0].second, PlaybackCommand::setPlaying(false));
    EXPECT_EQ(access.sent[1].second, PlaybackCommand::setPlaying(true));
    // The second send waited for the first, which began 20 ms before and takes 50 ms.
    EXPECT_EQ(access.sendStarts[1] - access.sendStarts[0], 50ms);
    // Only the second confirmation read the state: five reads with the delays between them.
    ASSERT_EQ(access.stateReads.size(), 5u);
    // Counted from the second toggle, the first send ends at 30 ms and the second at 80 ms, and
    // the state is read right then. The later reads follow at 120, 200, 360 and 680 ms, well
    // inside the 5 s.
    EXPECT_EQ(access.stateReads[0], second + 80ms);
    const Duration gaps[] = {40ms, 80ms, 160ms, 320ms};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(access.stateReads[std::size_t(i) + 1] - access.stateReads[std::size_t(i)], gaps[i]);
    // ... and then one pass.
    EXPECT_EQ(access.reads - readsBefore, 2);
    EXPECT_TRUE(reading(DesktopPlayer::music).info.playing);
}

TEST_F(MusicControllerTest, AgreeingStateEndsTheConfirmationAtOnce) {
    refreshNow();
    // The state already matches the command, so the first read settles it and the four delays are
    // skipped.
    access.state = false;
    music.control(PlaybackCommand::setPlaying(false), DesktopPlayer::music);
    settle();
    EXPECT_EQ(access.stateReads.size(), 1u);
}

TEST_F(MusicControllerTest, FailingPlayRestoresAndSays) {
    access.answers[DesktopPlayer::music] = PlayerReading::track(trackNamed("Etterglød", false));
    refreshNow();
    const PlayerReading before = reading(DesktopPlayer::music);
    access.sendsFail = true;
    access.readDelay = 5s;  // the confirmation's pass is still reading when we look
    music.control(PlaybackCommand::setPlaying(true), DesktopPlayer::music);
    EXPECT_TRUE(reading(DesktopPlayer::music).info.playing);
    // The send has failed by now but the following pass needs 5 s, so the old reading can only
    // have come back through the controller's own restore.
    settle(1s);
    EXPECT_EQ(reading(DesktopPlayer::music), before);
    EXPECT_EQ(music.commandError(), "Kunne ikke styre Musikk.");
    EXPECT_TRUE(access.stateReads.empty());
}

TEST_F(MusicControllerTest, PassesOvertakenByACommandOrAConnectAreDropped) {
    refreshNow();
    // A pass in flight when a command comes: its readings are dropped.
    access.answers[DesktopPlayer::music] = PlayerReading::of(Kind::unavailable);
    access.readDelay = 1s;
    spawn(music.refresh());
    runtime.runUntilIdle();
    music.control(PlaybackCommand::seek(30), DesktopPlayer::music);
    runtime.advance(100ms);  // the send and its 0.15 s wait are still under way
    runtime.runUntilIdle();
    // The clock is now at 1.05 s, just past the end of the older pass at 1 s. The command's own
    // pass starts after the send and the wait, at 0.2 s or later, and so cannot land before 1.2 s.
    // A reading of unavailable here could only come from the older pass.
    runtime.advance(950ms);
    runtime.runUntilIdle();
    EXPECT_TRUE(reading(DesktopPlayer::music).isTrack());
    EXPECT_DOUBLE_EQ(reading(DesktopPlayer::music).info.position, 30);
    settle(3s);

    // A pass in flight while a permission request runs and ends: dropped as well.
    access.answers[DesktopPlayer::spotify] = PlayerReading::of(Kind::needsConsent);
    access.readDelay = 100ms;
    refreshNow();
    ASSERT_EQ(reading(DesktopPlayer::spotify).kind, Kind::needsConsent);
    // The pass now takes 1 s and the request 10 ms, so the request starts and ends while the pass
    // is still reading.
    access.readDelay = 1s;
    access.connectDelay = 10ms;
    access.connectAnswer = PlayerReading::track(trackNamed("Midnattsol", true));
    spawn(music.refresh());
    runtime.runUntilIdle();
    spawn(music.connect(DesktopPlayer::spotify));
    runtime.runUntilIdle();
    EXPECT_EQ(music.connecting(), DesktopPlayer::spotify);
    runtime.advance(10ms);
    runtime.runUntilIdle();
    EXPECT_EQ(music.connecting(), std::nullopt);
    runtime.advance(2s);
    runtime.runUntilIdle();
    // Without the raise at the answer the older pass would put needsConsent back here.
    EXPECT_TRUE(reading(DesktopPlayer::spotify).isTrack());
}

TEST_F(MusicControllerTest, ClearDuringAConfirmation) {
    refreshNow();
    access.sendsFail = true;
    music.control(PlaybackCommand::setPlaying(false), DesktopPlayer::music);
    runtime.runUntilIdle();
    // The send is under way and its failure arrives after the clearing. It must neither put the
    // old reading back nor leave an error.
    music.clear();
    settle();
    EXPECT_TRUE(music.readings().empty());
    EXPECT_EQ(music.commandError(), std::nullopt);
}

TEST_F(MusicControllerTest, ArtworkKeysAndTheOneCachedCover) {
    access.answers[DesktopPlayer::spotify] =
        PlayerReading::track(trackNamed("Midnattsol", false, "https://i.scdn.co/image/a"));
    refreshNow();
    const QChar unit(0x1F);
    // The key joins player, title, artist, album and cover address. A track without an address
    // keeps the empty last part, so its key ends in the separator.
    EXPECT_EQ(music.artworkID(DesktopPlayer::music),
              QStringList({"Musikk", "Etterglød", "Nordlys Kvartett", "Sene timer", ""}).join(unit));
    EXPECT_TRUE(music.artworkID(DesktopPlayer::music)->endsWith(unit));
    EXPECT_TRUE(music.artworkID(DesktopPlayer::spotify)->endsWith("https://i.scdn.co/image/a"));

    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    access.image = red;
    spawn(music.loadArtwork(DesktopPlayer::music));
    settle(1s);
    ASSERT_TRUE(music.artwork(DesktopPlayer::music));
    EXPECT_EQ(music.artwork(DesktopPlayer::spotify), std::nullopt);

    // The track changes while its cover loads: the late cover is dropped.
    access.artworkDelay = 300ms;
    spawn(music.loadArtwork(DesktopPlayer::spotify));
    runtime.runUntilIdle();
    access.answers[DesktopPlayer::spotify] = PlayerReading::track(trackNamed("Annen", false));
    // This pass reads in 100 ms and the cover takes 300 ms, so the key has changed by the time the
    // cover arrives.
    spawn(music.refresh());
    settle(1s);
    EXPECT_EQ(music.artwork(DesktopPlayer::spotify), std::nullopt);
    EXPECT_TRUE(music.artwork(DesktopPlayer::music));  // still the cached one
}

TEST_F(MusicControllerTest, LocalSong) {
    spawn(music.loadLocal(QUrl::fromLocalFile("/musikk/Sang.m4a")));
    settle(1s);
    ASSERT_TRUE(music.local());
    EXPECT_EQ(music.local()->title, "Sang.m4a");
    spawn(music.loadLocal(std::nullopt));
    settle(1s);
    EXPECT_FALSE(music.local());
}

TEST_F(MusicControllerTest, ObservePollsUntilCancelled) {
    auto loop = spawn(music.observe());
    settle(100ms);
    const int first = access.reads;
    runtime.advance(1600ms);
    runtime.runUntilIdle();
    EXPECT_GT(access.reads, first);
    loop.cancel();
    // A pass that was under way at the cancel may still finish, so the count is taken after these
    // 5 s and compared after 5 more.
    settle(5s);
    const int after = access.reads;
    settle(5s);
    EXPECT_EQ(access.reads, after);
}

}  // namespace
}  // namespace ovinta::test
