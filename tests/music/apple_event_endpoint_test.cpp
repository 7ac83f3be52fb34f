// The Apple Event layer: codes, object specifiers and one exchange with its reply handling.
#include "fake_transport.h"
#include "music/player_events.h"
#include "music/track_artwork.h"
#include "platform/sim/sim_cover_server.h"
#include "platform/sim/sim_scenario_fixture.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// The process id is fixed at 4242 so that the event test below can tell that the target address
// was built from pid().
class Endpoint final : public AppleEventEndpoint {
public:
    explicit Endpoint(AppleEventTransport* transport) : AppleEventEndpoint(transport) {}
    std::int32_t pid() const override { return 4242; }
};

// Each byte is shifted into the low end of a 32-bit value, so "ab" goes 0x61, then 0x6162, with no
// padding on the right. A fifth byte pushes the first one out at the top: "xcore" gives the same
// code as "core".
TEST(AppleEventEndpoint, CodesShiftEachByteInFromTheRight) {
    EXPECT_EQ(AppleEventEndpoint::code("----"), 0x2D2D2D2Du);
    EXPECT_EQ(AppleEventEndpoint::code("obj "), 0x6F626A20u);
    EXPECT_EQ(AppleEventEndpoint::code("core"), 0x636F7265u);
    EXPECT_EQ(AppleEventEndpoint::code("xcore"), 0x636F7265u);  // only the last four bytes stay
    EXPECT_EQ(AppleEventEndpoint::code("ab"), 0x6162u);
}

// The four keys are checked by position as well as by value, so their order want, form, seld, from
// is part of what object() must keep. The size is asserted first because the loop indexes the
// entries directly.
TEST(AppleEventEndpoint, ObjectIsARecordCoercedToASpecifier) {
    auto track = AppleEventEndpoint::object("prop", "prop", AEDescriptor::typeCode(fourCharCode("pTrk")), {});
    ASSERT_TRUE(track);
    EXPECT_EQ(track->type(), fourCharCode("obj "));
    ASSERT_EQ(track->entries().size(), 4u);
    const char* keys[] = {"want", "form", "seld", "from"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(track->entries()[std::size_t(i)].key, fourCharCode(keys[i]));
    EXPECT_EQ(track->parameter(fourCharCode("want")), AEDescriptor::typeCode(fourCharCode("prop")));
    EXPECT_EQ(track->parameter(fourCharCode("form")), AEDescriptor::enumerated(fourCharCode("prop")));
    // An empty container ends up as an explicit null "from", not as a missing key. askedProperty
    // in the fake transport relies on this difference: a null "from" means the application's own
    // property, a non-null one the track's.
    EXPECT_TRUE(track->parameter(fourCharCode("from"))->isNull());
}

// Failure has two sources, the status of the send and an "errn" in the reply. An "errn" of 0
// counts as success and keeps the result, while -1728 discards a result that came along with it. A
// reply with neither is a success with a null value.
TEST(AppleEventEndpoint, ReplyHandling) {
    const AEDescriptor result = AEDescriptor::text("Etterglød");
    struct Case {
        const char* name;
        AppleEventReply reply;
        bool ok;
        std::int32_t code;
        AEDescriptor value;
    };
    const Case cases[] = {
        {"no result", replyWith(std::nullopt), true, 0, AEDescriptor()},
        {"errn 0 with a result", replyWith(result, 0), true, 0, result},
        {"errn with a result", replyWith(result, -1728), false, -1728, AEDescriptor()},
        {"send failed", AppleEventReply{-600, AEDescriptor::record()}, false, -600, AEDescriptor()},
    };
    // Each case gets its own transport. The answer captures the loop's case by reference, which
    // works because get() is finished before the iteration ends.
    for (const Case& c : cases) {
        FakeTransport transport;
        transport.answer = [&](const AppleEvent&) { return c.reply; };
        const auto r = Endpoint(&transport).get("pnam", AEDescriptor());
        EXPECT_EQ(r.ok(), c.ok) << c.name;
        EXPECT_EQ(r.code(), c.code) << c.name;
        EXPECT_EQ(r.value(), c.value) << c.name;
        // A failed exchange must not look cancelled, as callers can ask for the two separately.
        EXPECT_FALSE(r.cancelled()) << c.name;
    }
}

// The two calls are opposites: the first gives only class and id, the second fills every optional
// argument. The first shows that absent arguments add no entries, not even null ones; the second
// shows under which keys given ones are stored.
TEST(AppleEventEndpoint, EventCarriesWhatWasGivenAndNothingElse) {
    FakeTransport transport;
    Endpoint endpoint(&transport);
    endpoint.perform("hook", "Play");
    endpoint.perform("core", "setd", AEDescriptor::int32(1), AEDescriptor::float64(2.5),
                     {{fourCharCode("kfil"), AEDescriptor::boolean(true)}}, 3.0);
    ASSERT_EQ(transport.events.size(), 2u);
    const AppleEvent& play = transport.events[0];
    EXPECT_EQ(play.eventClass, fourCharCode("hook"));
    EXPECT_EQ(play.eventID, fourCharCode("Play"));
    EXPECT_TRUE(play.parameters.entries().empty());
    EXPECT_EQ(play.target.processID(), 4242);
    // -1 asks the system to generate the return id, and transaction 0 means the event belongs to
    // no transaction.
    EXPECT_EQ(play.returnID, -1);
    EXPECT_EQ(play.transactionID, 0);
    EXPECT_EQ(transport.modes[0], 0x20013);
    // No timeout was passed to the first call, so this holds the default at 0.8 seconds. The
    // virtual clock test below meets the same figure as 800 ms.
    EXPECT_DOUBLE_EQ(transport.timeouts[0], 0.8);
    const AppleEvent& set = transport.events[1];
    EXPECT_EQ(set.parameters.parameter(fourCharCode("----")), AEDescriptor::int32(1));
    EXPECT_EQ(set.parameters.parameter(fourCharCode("data")), AEDescriptor::float64(2.5));
    EXPECT_EQ(set.parameters.parameter(fourCharCode("kfil")), AEDescriptor::boolean(true));
    EXPECT_DOUBLE_EQ(transport.timeouts[1], 3.0);
}

// The flag is set before the call, so the check has to come ahead of the send: the transport's
// event list stays empty. The result is neither ok nor an ordinary error but reports cancelled().
TEST(AppleEventEndpoint, CancelledExchangeSendsNothing) {
    FakeTransport transport;
    CancelFlag cancelled;
    cancelled.set();
    const auto r = Endpoint(&transport).perform("core", "getd", std::nullopt, std::nullopt, {}, 0.8, &cancelled);
    EXPECT_TRUE(r.cancelled());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(transport.events.empty());
}

class SimulatedPlayersTest : public SimMacTest {};

// The player is set never to reply, so only the timeout can end the read. At 700 ms there must be
// no reading yet; 100 ms later the total is 800 ms and the read must have ended.
TEST_F(SimulatedPlayersTest, PlayerThatNeverAnswersTimesOutOnTheVirtualClock) {
    mac.appleEvents().setResponseDelay("com.apple.Music", SimDesktop::never);
    const Instant start = runtime.now();
    std::optional<PlayerReading> reading;
    std::optional<Instant> answeredAt;
    // The coroutine uses its captures through this closure object, so the closure is kept in a
    // named local that lives until the test ends. A temporary lambda would be gone before the
    // coroutine resumes.
    auto task = [&]() -> Task<void> {
        reading = co_await PlayerEvents(DesktopPlayer::music, pidOf("com.apple.Music"), &mac.appleEvents()).read();
        answeredAt = runtime.now();
    };
    spawn(task());
    // This lets the task reach its wait before time moves, so that the timeout is counted from
    // start.
    runtime.runUntilIdle();
    runtime.advance(700ms);
    EXPECT_FALSE(reading);
    runtime.advance(100ms);
    runtime.runUntilIdle();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->kind, PlayerReading::Kind::unavailable);  // -1712
    EXPECT_EQ(*answeredAt - start, 800ms);
}

TEST_F(SimulatedPlayersTest, DefaultScenarioPlaysMusicWithItsCoverAndLeavesSpotifyInstalled) {
    // Spotify is installed in this scenario but not running, and runningPlayer gives a process id
    // only for a running player.
    ASSERT_EQ(runningPlayer(DesktopPlayer::spotify, mac.workspace()), std::nullopt);
    const auto pid = runningPlayer(DesktopPlayer::music, mac.workspace());
    ASSERT_TRUE(pid);
    PlayerEvents music(DesktopPlayer::music, *pid, &mac.appleEvents());
    std::optional<PlayerReading> reading;
    std::optional<QByteArray> cover;
    // Reading and artwork are awaited one after the other in one task, so both exchanges must fit
    // into the single second advanced below. The PlayerEvents object is declared outside because
    // the task uses it across both waits.
    auto task = [&]() -> Task<void> {
        reading = co_await music.read();
        cover = co_await music.musicArtwork();
    };
    spawn(task());
    runtime.advance(1s);
    runtime.runUntilIdle();
    ASSERT_TRUE(reading && reading->isTrack());
    EXPECT_EQ(reading->info.title, "Etterglød");
    EXPECT_TRUE(reading->info.playing);
    EXPECT_GT(reading->info.duration, 0);
    ASSERT_TRUE(cover);
    EXPECT_FALSE(QImage::fromData(*cover).isNull());
}

// The steps build on each other: consent is undetermined until connectNow, the commands need the
// consent it obtains, and the last read needs the player to have quit.
TEST_F(SimulatedPlayersTest, CommandsAndConsentOfTheSimulatedSpotify) {
    const auto pid = mac.desktop().launch("com.spotify.client");
    PlayerEvents spotify(DesktopPlayer::spotify, pid, &mac.appleEvents());
    // Undetermined: events fail without a prompt; the explicit request asks and the user allows.
    EXPECT_EQ(spotify.readNow().kind, PlayerReading::Kind::needsConsent);
    EXPECT_EQ(mac.appleEvents().promptCount(), 0);
    const PlayerReading connected = spotify.connectNow();
    EXPECT_EQ(mac.appleEvents().promptCount(), 1);
    ASSERT_TRUE(connected.isTrack());
    EXPECT_EQ(connected.info.artworkURL, "https://i.scdn.co/image/ab67616d0000b273midnattsol");
    EXPECT_DOUBLE_EQ(connected.info.duration, 201.0);
    EXPECT_EQ(spotify.sendNow(PlaybackCommand::setPlaying(true)), 0);
    EXPECT_EQ(spotify.sendNow(PlaybackCommand::seek(30)), 0);
    // Commands are logged in the order sent: starting playback arrives as its own event, seeking
    // as a "setd" with the position in seconds.
    EXPECT_EQ(mac.players().commands("com.spotify.client"), QStringList({"Play", "setd 30"}));
    EXPECT_EQ(mac.players().state("com.spotify.client"), SimPlayers::State::playing);
    EXPECT_TRUE(mac.players().coverAt(QUrl(*connected.info.artworkURL)));
    EXPECT_TRUE(mac.desktop().terminate(pid));
    // Quitting takes effect once the runtime has run. The desktop still knows the pid afterwards,
    // with running set to false, so the lookup can be dereferenced.
    runtime.runUntilIdle();
    EXPECT_FALSE(mac.desktop().application(pid)->running);
    EXPECT_EQ(spotify.readNow().kind, PlayerReading::Kind::inactive);
}

// Hands every address on and counts them.
class Elsewhere final : public HttpFetcher {
public:
    int requests = 0;
    // Returning no response means that a cover can only have come from the simulated server, and
    // that an address passed on ends as a failed load.
    std::optional<HttpResponse> fetch(const QUrl&, const HttpRequestLimits&) override {
        ++requests;
        return std::nullopt;
    }
};

TEST_F(SimulatedPlayersTest, SpotifysCoverIsServedByTheSimulatedMac) {
    Elsewhere others;
    // The server answers for covers its players know and passes other addresses to the second
    // fetcher, whose counter shows which way a request went.
    SimCoverServer server(mac.players(), others);
    TrackInfo track;
    track.artworkURL = "https://i.scdn.co/image/ab67616d0000b273midnattsol";
    // No Spotify is launched in this test. The picture is found through the track's artworkURL, so
    // the process id is only a filler.
    const PlayerEvents spotify(DesktopPlayer::spotify, 1, &mac.appleEvents());
    auto cover = TrackArtwork::loadNow(spotify, track, &server, TrackArtwork::spotifyHosts());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->size(), QSize(512, 512));
    EXPECT_EQ(others.requests, 0);
    // The host is the same and still allowed, but no simulated track has this cover, so the
    // request reaches the other fetcher and fails there.
    track.artworkURL = "https://i.scdn.co/image/other";
    EXPECT_FALSE(TrackArtwork::loadNow(spotify, track, &server, TrackArtwork::spotifyHosts()));
    EXPECT_EQ(others.requests, 1);
    // The limits hold for the served covers too.
    HttpRequestLimits small;
    // A limit of 100 bytes is far below the size of the encoded 512 by 512 picture that was served
    // above.
    small.maxBytes = 100;
    EXPECT_FALSE(server.fetch(QUrl("https://i.scdn.co/image/ab67616d0000b273midnattsol"), small));
}

}  // namespace
}  // namespace ovinta::test
