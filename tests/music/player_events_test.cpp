// Reading and commanding the players, and how a command changes a track before it is confirmed.
#include "fake_transport.h"
#include "music/player_events.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta::test {
namespace {

// Checks how replies to Apple events become a reading, which events a command sends, and how a
// track is changed before the player has confirmed anything. A scripted player holds one reply per
// property and installs them in the fake transport, PlayerEvents reads through that transport, and
// the transport keeps each event for the tests to inspect. The last test works on plain track
// values and needs neither.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A player whose properties answer from a table; a property left out fails with -1728.
struct ScriptedPlayer {
    // The flag is part of the key, because the same code can be asked of the current track or of
    // the player itself.
    std::map<std::pair<FourCharCode, bool>, AppleEventReply> properties;
    void set(const char* name, bool ofTrack, AEDescriptor value) {
        // A later call replaces the reply, so a test can start from playing() and change a single
        // property.
        properties[{fourCharCode(name), ofTrack}] = replyWith(value);
    }
    void fail(const char* name, bool ofTrack, std::int32_t code) {
        properties[{fourCharCode(name), ofTrack}] = replyWith(std::nullopt, code);
    }
    void install(FakeTransport& transport) const {
        // The function gets its own copy of the table. It can therefore outlive the script, and
        // changes made to the script afterwards have no effect until it is installed again.
        transport.answer = [props = properties](const AppleEvent& event) {
            auto asked = askedProperty(event);
            // An event that asks for no property, such as a command, gets an empty reply.
            if (!asked) return AppleEventReply{};
            auto it = props.find({asked->name, asked->ofTrack});
            return it == props.end() ? replyWith(std::nullopt, -1728) : it->second;
        };
    }
    // The duration is left to the caller because its unit and type differ between the players.
    static ScriptedPlayer playing(AEDescriptor duration) {
        ScriptedPlayer p;
        p.set("pPlS", false, AEDescriptor::enumerated(fourCharCode("kPSP")));
        p.set("pnam", true, AEDescriptor::text("Etterglød"));
        p.set("pArt", true, AEDescriptor::text("Nordlys Kvartett"));
        p.set("pAlb", true, AEDescriptor::text("Sene timer"));
        p.set("pDur", true, duration);
        // The position is asked of the player, not of the track as the other details are.
        p.set("pPos", false, AEDescriptor::float64(12.5));
        return p;
    }
};

class PlayerEventsTest : public RuntimeTest {
protected:
    PlayerReading read(DesktopPlayer player, const ScriptedPlayer& script) {
        // Replaces the answers of any earlier script, but the events already recorded stay.
        script.install(transport);
        return PlayerEvents(player, 77, &transport).readNow();
    }
    std::vector<FourCharCode> askedNames() {
        std::vector<FourCharCode> names;
        // Keeps the order of sending and leaves out events that ask for no property.
        for (const auto& e : transport.events)
            if (auto a = askedProperty(e)) names.push_back(a->name);
        return names;
    }
    FakeTransport transport;
};

TEST_F(PlayerEventsTest, DurationUnitsOfThePlayers) {
    auto spotify = read(DesktopPlayer::spotify, ScriptedPlayer::playing(AEDescriptor::int32(215000)));
    ASSERT_TRUE(spotify.isTrack());
    // Spotify counts in milliseconds, 215000 / 1000 = 215, while Music already answers in seconds.
    EXPECT_DOUBLE_EQ(spotify.info.duration, 215.0);
    auto music = read(DesktopPlayer::music, ScriptedPlayer::playing(AEDescriptor::float64(215.0)));
    ASSERT_TRUE(music.isTrack());
    EXPECT_DOUBLE_EQ(music.info.duration, 215.0);
    EXPECT_EQ(music.info.title, "Etterglød");
    EXPECT_EQ(music.info.album, "Sene timer");
    EXPECT_DOUBLE_EQ(music.info.position, 12.5);
    EXPECT_TRUE(music.info.playing);
    // The wall clock is virtual and stands still during the reading, so the times can be compared
    // exactly.
    EXPECT_EQ(music.info.measuredAt, runtime.wall.now());
    EXPECT_EQ(music.info.artworkURL, std::nullopt);
}

TEST_F(PlayerEventsTest, ReadingsOfUnusualAnswers) {
    using Kind = PlayerReading::Kind;
    struct Case {
        const char* name;
        std::function<void(ScriptedPlayer&)> change;
        Kind kind;
    };
    // Each case changes one reply of a playing track. An error on the player state decides the
    // kind of the whole reading, and a missing, empty or non-text name means there is no track. A
    // failing artist costs only that text.
    const Case cases[] = {
        {"stopped", [](ScriptedPlayer& p) { p.set("pPlS", false, AEDescriptor::enumerated(fourCharCode("kPSS"))); },
         Kind::idle},
        {"empty name", [](ScriptedPlayer& p) { p.set("pnam", true, AEDescriptor::text("")); }, Kind::idle},
        {"name not text", [](ScriptedPlayer& p) { p.set("pnam", true, AEDescriptor::int32(3)); }, Kind::idle},
        {"no such process", [](ScriptedPlayer& p) { p.fail("pPlS", false, -600); }, Kind::inactive},
        {"timed out", [](ScriptedPlayer& p) { p.fail("pPlS", false, -1712); }, Kind::unavailable},
        {"would need consent", [](ScriptedPlayer& p) { p.fail("pPlS", false, -1744); }, Kind::needsConsent},
        {"not permitted", [](ScriptedPlayer& p) { p.fail("pPlS", false, -1743); }, Kind::denied},
        {"no current track", [](ScriptedPlayer& p) { p.fail("pnam", true, -1728); }, Kind::idle},
        {"failing artist", [](ScriptedPlayer& p) { p.fail("pArt", true, -1712); }, Kind::track},
    };
    for (const Case& c : cases) {
        // Without this, askedNames() would also return the questions of earlier cases.
        transport.events.clear();
        ScriptedPlayer p = ScriptedPlayer::playing(AEDescriptor::float64(200));
        c.change(p);
        const PlayerReading r = read(DesktopPlayer::music, p);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        // The state is asked first, and a stopped player is asked nothing more.
        if (std::string(c.name) == "stopped") EXPECT_EQ(askedNames(), std::vector{fourCharCode("pPlS")});
        // Only the last case expects a track, and there the failed artist must read as empty.
        if (r.isTrack()) EXPECT_EQ(r.info.artist, "");
    }
}

TEST_F(PlayerEventsTest, NegativeOrNotANumberPositionsReadAsZero) {
    // Infinity is included: a useless position becomes 0, but the track itself is still read.
    for (double position : {-3.0, nan, inf}) {
        ScriptedPlayer p = ScriptedPlayer::playing(AEDescriptor::float64(200));
        p.set("pPos", false, AEDescriptor::float64(position));
        const auto r = read(DesktopPlayer::music, p);
        ASSERT_TRUE(r.isTrack());
        EXPECT_EQ(r.info.position, 0) << position;
    }
}

TEST_F(PlayerEventsTest, SpotifyArtworkAddressIsReadWithTheTrack) {
    ScriptedPlayer p = ScriptedPlayer::playing(AEDescriptor::int32(1000));
    p.set("aUrl", true, AEDescriptor::text("https://i.scdn.co/image/abc"));
    EXPECT_EQ(read(DesktopPlayer::spotify, p).info.artworkURL, "https://i.scdn.co/image/abc");
    // The text is no valid address because of the space in the host, so it is dropped and not
    // passed on.
    p.set("aUrl", true, AEDescriptor::text("http://exa mple.com/%%"));
    EXPECT_EQ(read(DesktopPlayer::spotify, p).info.artworkURL, std::nullopt);
}

TEST_F(PlayerEventsTest, CommandsAndSeeking) {
    PlayerEvents music(DesktopPlayer::music, 77, &transport);
    EXPECT_EQ(music.sendNow(PlaybackCommand::setPlaying(false)), 0);
    EXPECT_EQ(music.sendNow(PlaybackCommand::seek(-5)), 0);
    // Infinity and NaN give 0, the code for success, but send nothing. That is why five calls
    // leave three events: the pause, the seek and the next track.
    EXPECT_EQ(music.sendNow(PlaybackCommand::seek(inf)), 0);
    EXPECT_EQ(music.sendNow(PlaybackCommand::seek(nan)), 0);
    EXPECT_EQ(PlayerEvents(DesktopPlayer::spotify, 77, &transport).sendNow(PlaybackCommand::next()), 0);
    ASSERT_EQ(transport.events.size(), 3u);
    EXPECT_EQ(transport.events[0].eventClass, fourCharCode("hook"));
    EXPECT_EQ(transport.events[0].eventID, fourCharCode("Paus"));
    EXPECT_TRUE(transport.events[0].parameters.entries().empty());
    EXPECT_EQ(transport.events[1].eventID, fourCharCode("setd"));
    // The seek to -5 is sent as 0, as a value set on the position property.
    EXPECT_EQ(transport.events[1].parameters.parameter(fourCharCode("data")), AEDescriptor::float64(0));
    EXPECT_EQ(askedProperty(transport.events[1])->name, fourCharCode("pPos"));
    EXPECT_EQ(transport.events[2].eventClass, fourCharCode("spfy"));
    EXPECT_EQ(transport.events[2].eventID, fourCharCode("Next"));
    transport.answer = [](const AppleEvent&) { return AppleEventReply{-1712, AEDescriptor::record()}; };
    // The transport's error code comes back to the caller unchanged.
    EXPECT_EQ(music.sendNow(PlaybackCommand::next()), -1712);
}

TEST_F(PlayerEventsTest, ArtworkOfMusicOnlyAndConsentThroughTheSystem) {
    EXPECT_EQ(PlayerEvents(DesktopPlayer::spotify, 77, &transport).musicArtworkNow(), std::nullopt);
    // Spotify is turned away before anything is sent.
    EXPECT_TRUE(transport.events.empty());
    transport.answer = [](const AppleEvent&) { return replyWith(AEDescriptor::data("JPEGBYTES", fourCharCode("JPEG"))); };
    EXPECT_EQ(PlayerEvents(DesktopPlayer::music, 77, &transport).musicArtworkNow(), QByteArray("JPEGBYTES"));
    transport.permission = -1743;
    EXPECT_EQ(PlayerEvents(DesktopPlayer::music, 77, &transport).connectNow().kind, PlayerReading::Kind::denied);
    // The system was asked exactly once, with the flag true.
    EXPECT_EQ(transport.asked, std::vector<bool>{true});
}

TEST(TrackInfo, Anticipations) {
    const QDateTime t0(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    TrackInfo playing;
    playing.title = "Etterglød";
    playing.duration = 11;
    playing.position = 10;
    playing.playing = true;
    playing.measuredAt = t0;
    TrackInfo paused = playing;
    paused.playing = false;
    TrackInfo short20 = playing;
    short20.duration = 20;

    const QDateTime later = t0.addSecs(2);
    TrackInfo a = playing.anticipating(PlaybackCommand::setPlaying(false), later);
    // The position is first carried forward to the moment of the command, 10 + 2 = 12, and then
    // held at the duration of 11. Setting measuredAt to that moment keeps those two seconds from
    // being counted twice.
    EXPECT_DOUBLE_EQ(a.position, 11);
    EXPECT_FALSE(a.playing);
    EXPECT_EQ(a.measuredAt, later);

    TrackInfo b = paused.anticipating(PlaybackCommand::next(), later);
    // Nothing is known about the next track yet, so the old details stay and only the time of
    // measurement moves.
    TrackInfo expected = paused;
    expected.measuredAt = later;
    EXPECT_EQ(b, expected);

    // Targets are held between 0 and the duration: 30 becomes 20 and -4 becomes 0.
    EXPECT_DOUBLE_EQ(short20.anticipating(PlaybackCommand::seek(30), later).position, 20);
    EXPECT_DOUBLE_EQ(short20.anticipating(PlaybackCommand::seek(-4), later).position, 0);
    TrackInfo noLength = paused;
    noLength.duration = 0;
    // With no known duration the upper limit is 0 as well, so any seek lands at the start.
    EXPECT_DOUBLE_EQ(noLength.anticipating(PlaybackCommand::seek(30), later).position, 0);
    // A reading from the future does not run the position backwards.
    EXPECT_DOUBLE_EQ(playing.anticipating(PlaybackCommand::previous(), t0.addSecs(-5)).position, 10);
}

}  // namespace
}  // namespace ovinta::test
