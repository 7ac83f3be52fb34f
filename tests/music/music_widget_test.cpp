// The music tile: which card or chooser shows for each source, the chooser's layout and tiles,
// where commands go, which tasks run, and the report timing.
#include "music/music_widget_model.h"
#include "music_fixture.h"
#include "platform/audio_player.h"
#include "runtime/localization.h"
#include "support/null_board_host.h"
#include "windows/window_catalog.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Kind = PlayerReading::Kind;
using Content = MusicWidgetModel::Content;

// Checks what the music tile shows, where its commands go and which tasks it wants, with a
// MusicWidgetModel built over the gallery library and the music controller. setPlayers() and
// playLocalSong() set the scene, make() builds a tile as board tile, preview, mirror or settings
// page, and appear() and disappear() switch its tasks on and off. Commands end up in the library's
// simulated player or in the fake access, while RecordingMusicHost notes what reaches the board.
// The chooser's layout is plain arithmetic and is tested without the fixture.
TEST(MusicChooserLayout, TilesForTheSpaceAndThePlayers) {
    const struct {
        double w, h;
        int tiles;
        double spacing, tile, cell, glyph, label;
    } cases[] = {
        {300, 120, 3, 18, 88, 88, 56, 70},
        {150, 60, 2, 18, 66, 42, (42 - 10 - 3) / 0.81, 58},
        // Only the local tile: the spacing has nothing to separate.
        {150, 60, 1, 18, 150, 42, (42 - 10 - 3) / 0.81, 58},
        // Too narrow for the gap: the spacing shrinks, down to 0.
        {130, 120, 3, 2, 42, 42, (42 - 10 - 3) / 0.81, 42},
        {100, 120, 3, 0, 100.0 / 3, 100.0 / 3, (100.0 / 3 - 13) / 0.81, 100.0 / 3},
    };
    // The tiles share what the gaps leave: (300 - 2 * 18) / 3 = 88 and (150 - 18) / 2 = 66. When
    // that would fall below 42 the gap gives way first: 130 - 3 * 42 = 4 leaves two gaps of 2. At
    // a width of 100 nothing is left for gaps and the tiles shrink to a third.
    for (const auto& c : cases) {
        const auto l = MusicChooserLayout::of(c.w, c.h, c.tiles, WidgetSizing());
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.tiles << " tiles");
        EXPECT_NEAR(l.spacing, c.spacing, 1e-9);
        EXPECT_NEAR(l.tileWidth, c.tile, 1e-9);
        EXPECT_NEAR(l.cell, c.cell, 1e-9);
        EXPECT_NEAR(l.glyph, c.glyph, 1e-9);
        EXPECT_NEAR(l.label, c.label, 1e-9);
    }
    EXPECT_NEAR(MusicChooserLayout::of(150, 60, 2, WidgetSizing()).glyph, 35.8, 0.05);
    // The overrides: gap, icon limit and padding.
    const auto l = MusicChooserLayout::of(300, 120, 3, WidgetSizing(40, 2, 4));
    // The same space without overrides gave a gap of 18 and a glyph of 56.
    EXPECT_EQ(l.spacing, 4);
    EXPECT_EQ(l.glyph, 40);
    EXPECT_EQ(l.label, 58);
    const struct {
        double zoom, spacing;
    } zooms[] = {{0.75, 6}, {1, 6}, {16.0 / 15, 6}, {1.2, 4}, {22.0 / 15, 0}, {1.75, 0}};
    // The spacing is held at 6 up to a zoom of 16/15 and at 0 from 22/15. Between them it falls in
    // a straight line, so 1.2 gives 6 - 15 * (1.2 - 16/15) = 4.
    for (const auto& z : zooms) EXPECT_NEAR(MusicChooserLayout::stackSpacing(z.zoom), z.spacing, 1e-9) << z.zoom;
}

// Keeps the calls in order, so a test can check the sequence as well as the content. An opened
// address is noted by its file name alone, which leaves the folder out of the expectations.
class RecordingMusicHost final : public NullBoardHost {
public:
    using NullBoardHost::NullBoardHost;
    QStringList calls;
    std::vector<Duration> updates;
    void open(const QUrl& url) override { calls << QStringLiteral("open ") + url.fileName(); }
    void keepOpenForWidget() override { calls << QStringLiteral("keepOpen"); }
    void showMusicSettings() override { calls << QStringLiteral("settings"); }
    void recordPlaybackUpdate(Duration elapsed) override { updates.push_back(elapsed); }
};

class MusicWidgetTest : public MusicTest {
protected:
    MusicWidgetTest() { runPlayers(); }
    // The model gets plain pointers to the fixture's host, library and controller, so it must not
    // outlive the test body.
    std::unique_ptr<MusicWidgetModel> make(bool preview = false, bool mirror = false, bool settings = false) {
        MusicWidgetModel::Setup s;
        s.host = BoardHostRef(&host);
        s.library = library.get();
        s.music = music.get();
        s.workspace = &mac.workspace();
        s.applicationURL = library_applicationURL();
        s.preview = preview;
        s.mirror = mirror;
        s.settings = settings;
        return std::make_unique<MusicWidgetModel>(std::move(s));
    }
    std::function<std::optional<QUrl>(const QString&)> library_applicationURL() {
        // The list is looked up at the time of the call, so a test can change the installed
        // applications after the fixture is built.
        return [this](const QString& id) -> std::optional<QUrl> {
            if (!installed.contains(id)) return std::nullopt;
            return QUrl::fromLocalFile(QStringLiteral("/Applications/") + id + QStringLiteral(".app"));
        };
    }
    WindowCatalog catalog{WindowServices{&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()},
                          &defaults};
    RecordingMusicHost host{catalog, *library};
};

TEST_F(MusicWidgetTest, WhatShowsForEachSource) {
    const auto musicTrack = PlayerReading::track(trackNamed("Fra Musikk", false));
    const auto spotifyTrack = PlayerReading::track(trackNamed("Fra Spotify", false));
    const auto none = PlayerReading::of(Kind::idle);
    // Under the automatic source a playing local song beats paused desktop tracks, and a paused
    // one still shows when neither player has a track. A chosen source ignores the others: Music
    // without a track gives the chooser even while a local song plays.
    const struct {
        MusicSource source;
        bool localSong, localPlaying;
        PlayerReading musicApp, spotify;
        Content content;
        const char* title;  // of the live card
    } cases[] = {
        {MusicSource::automatic, true, true, musicTrack, spotifyTrack, Content::live, "Etterglod"},
        {MusicSource::automatic, false, false, none, spotifyTrack, Content::live, "Fra Spotify"},
        {MusicSource::automatic, true, false, none, none, Content::live, "Etterglod"},
        {MusicSource::automatic, false, false, none, none, Content::chooser, ""},
        {MusicSource::music, true, true, musicTrack, none, Content::live, "Fra Musikk"},
        {MusicSource::music, true, true, none, spotifyTrack, Content::chooser, ""},
        {MusicSource::spotify, false, false, musicTrack, spotifyTrack, Content::live, "Fra Spotify"},
        {MusicSource::spotify, false, false, musicTrack, none, Content::chooser, ""},
        {MusicSource::local, true, false, musicTrack, none, Content::live, "Etterglod"},
        {MusicSource::local, false, false, musicTrack, none, Content::chooser, ""},
    };
    for (const auto& c : cases) {
        // The library is shared by the cases, so the song of the case before has to go first.
        library->update(GalleryModule::music, {});
        if (c.localSong) {
            playLocalSong();
            // playLocalSong() leaves the song playing, and a second toggle pauses it.
            if (!c.localPlaying) library->togglePlayback();
        }
        // A pass reads just the players of the current source. Under automatic it reads both, and
        // the case's own source is set afterwards.
        music->setSource(MusicSource::automatic);
        setPlayers(c.musicApp, c.spotify);
        music->setSource(c.source);
        auto widget = make();
        SCOPED_TRACE(testing::Message() << displayTitle(c.source).toStdString() << " " << c.title);
        EXPECT_EQ(widget->content(), c.content);
        if (c.content == Content::live) EXPECT_EQ(widget->cardTrack().title, c.title);
    }
}

TEST_F(MusicWidgetTest, PreviewsAndTheSettingsPageShowTheSample) {
    setPlayers(PlayerReading::track(trackNamed("Fra Musikk", true)), PlayerReading::of(Kind::idle));
    auto preview = make(true);
    EXPECT_EQ(preview->content(), Content::sample);
    EXPECT_EQ(preview->cardTrack().title, "Etterglød");
    EXPECT_EQ(preview->cardSource(), "Eksempel");
    EXPECT_FALSE(preview->configurable());

    // The settings page shows the live card without its settings button, and the sample when
    // nothing plays; a click on the sample does nothing.
    auto page = make(false, false, true);
    EXPECT_EQ(page->content(), Content::live);
    EXPECT_FALSE(page->configurable());
    setPlayers(PlayerReading::of(Kind::idle), PlayerReading::of(Kind::idle));
    // The page was built while a track was playing, so the content follows the readings and is not
    // fixed when the model is made.
    EXPECT_EQ(page->content(), Content::sample);
    page->perform(PlaybackCommand::setPlaying(true));
    runtime.runUntilIdle();
    EXPECT_TRUE(access.sent.empty());
    // Not even keepOpen is noted, so the click stops before it reaches the board.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(MusicWidgetTest, TheSampleTrackAndItsCover) {
    const TrackInfo& t = MusicWidgetModel::example();
    EXPECT_EQ(t.title, "Etterglød");
    EXPECT_EQ(t.artist, "Nordlys");
    EXPECT_EQ(t.album, "Kveld");
    EXPECT_EQ(t.duration, 36);
    EXPECT_EQ(t.position, 14);
    EXPECT_FALSE(t.playing);
    EXPECT_FALSE(t.artworkURL);
    // The bundle's picture, drawn by the project: square.
    const auto& image = MusicWidgetModel::exampleImage();
    // Without a picture loaded from the path that the fixture sets, the size checks below would
    // have nothing to look at.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), image->height());
    EXPECT_GT(image->width(), 0);
}

TEST_F(MusicWidgetTest, ASecondTileDrawsTheLineAndStartsNoWork) {
    music->setProgress(ProgressDesign::wave);
    setPlayers(PlayerReading::track(trackNamed("Fra Spotify", true, "https://i.scdn.co/image/a")), PlayerReading::of(Kind::idle));
    auto first = make();
    auto second = make(false, true);
    first->appear();
    second->appear();
    runtime.runUntilIdle();
    EXPECT_EQ(first->cardDesign(), ProgressDesign::wave);
    EXPECT_EQ(second->cardDesign(), ProgressDesign::line);
    // A key stands for work that the tile wants running, and an empty key for none.
    EXPECT_TRUE(first->polling().key());
    EXPECT_TRUE(first->localLoad().key());
    EXPECT_FALSE(second->polling().key());
    EXPECT_FALSE(second->localLoad().key());
    // The track has a cover address, so it is being a mirror that holds the load back.
    EXPECT_FALSE(second->artworkLoad().key());
    // Going off screen ends the first tile's work.
    first->disappear();
    EXPECT_FALSE(first->polling().key());
    EXPECT_FALSE(first->localLoad().key());
}

TEST_F(MusicWidgetTest, OnlyTheBoardsFirstTilePolls) {
    const struct {
        bool preview, mirror, settings, polls, loadsLocal;
    } cases[] = {
        {false, false, false, true, true}, {true, false, false, false, false},
        {false, true, false, false, false}, {false, false, true, false, true},
    };
    // The settings page is the mixed case: it loads the local song but leaves the polling to the
    // board's tile.
    for (const auto& c : cases) {
        auto widget = make(c.preview, c.mirror, c.settings);
        widget->appear();
        EXPECT_EQ(widget->polling().key().has_value(), c.polls) << c.preview << c.mirror << c.settings;
        EXPECT_EQ(widget->localLoad().key().has_value(), c.loadsLocal) << c.preview << c.mirror << c.settings;
    }
}

TEST_F(MusicWidgetTest, LocalCommandsGoToTheLibraryOnlyWhenTheyChangeSomething) {
    playLocalSong();
    music->setSource(MusicSource::local);
    auto widget = make();
    ASSERT_EQ(widget->content(), Content::live);
    auto record = audio.last();
    const int plays = record->playCalls;
    // The command names a state while the library has a toggle, so it must be compared with the
    // current state first. A blind toggle here would pause the song, and on the second pause below
    // would start it again.
    widget->perform(PlaybackCommand::setPlaying(true));
    EXPECT_EQ(record->playCalls, plays);
    EXPECT_TRUE(library->playing());
    widget->perform(PlaybackCommand::setPlaying(false));
    EXPECT_FALSE(library->playing());
    widget->perform(PlaybackCommand::setPlaying(false));
    EXPECT_FALSE(library->playing());
    widget->perform(PlaybackCommand::seek(42));
    EXPECT_EQ(library->player()->currentTime(), 42);
    // Four commands give four entries, so even a command that changes nothing keeps the board
    // open.
    EXPECT_EQ(host.calls, QStringList({"keepOpen", "keepOpen", "keepOpen", "keepOpen"}));
}

TEST_F(MusicWidgetTest, DesktopCommandsGoToTheController) {
    setPlayers(PlayerReading::of(Kind::idle), PlayerReading::track(trackNamed("Fra Spotify", true)));
    auto widget = make();
    // Music is idle and Spotify has the playing track, which makes Spotify the target under the
    // automatic source.
    widget->perform(PlaybackCommand::next());
    runtime.runUntilIdle();
    runtime.advance(1s);
    ASSERT_EQ(access.sent.size(), 1u);
    EXPECT_EQ(access.sent[0].first, DesktopPlayer::spotify);
    EXPECT_EQ(access.sent[0].second, PlaybackCommand::next());
    EXPECT_EQ(host.calls, QStringList({"keepOpen"}));
}

TEST_F(MusicWidgetTest, ChooserTilesAndWhatTheyDo) {
    auto widget = make();
    auto tiles = widget->tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].title, "Musikk");
    EXPECT_EQ(tiles[0].help, "Velg Musikk");
    EXPECT_EQ(tiles[1].title, "Spotify");
    EXPECT_EQ(tiles[2].title, "Lokalt");
    EXPECT_EQ(tiles[2].help, "Velg lokale lydfiler");

    // Running without consent yet: the settings; idle: the application; not running: launched.
    setPlayers(PlayerReading::of(Kind::needsConsent), PlayerReading::of(Kind::idle));
    widget->choose(tiles[0]);
    EXPECT_EQ(music->source(), MusicSource::music);
    widget->choose(tiles[1]);
    EXPECT_EQ(music->source(), MusicSource::spotify);
    access.pids.erase(DesktopPlayer::music);
    // The same tile led to the settings a moment ago. What a click does depends on the player's
    // state at that time, not on when the tiles were listed.
    widget->choose(tiles[0]);
    EXPECT_EQ(host.calls, QStringList({"settings", "open com.spotify.client.app", "open com.apple.Music.app"}));

    // "Lokalt" with an empty playlist: the settings, then the file chooser.
    host.calls.clear();
    widget->choose(tiles[2]);
    EXPECT_EQ(music->source(), MusicSource::local);
    EXPECT_EQ(host.calls, QStringList({"settings"}));
    EXPECT_EQ(chooser.requests().size(), 1u);
    playLocalSong();
    widget->choose(tiles[2]);
    // With a song in the playlist there is nothing to ask for, so the count stays at the one
    // request from before.
    EXPECT_EQ(chooser.requests().size(), 1u);

    installed.clear();
    // The desktop tiles need their application installed, while the local one needs none and
    // remains.
    ASSERT_EQ(make()->tiles().size(), 1u);
    EXPECT_EQ(make()->tiles()[0].title, "Lokalt");
}

TEST_F(MusicWidgetTest, ReportModeTimesAPauseUntilTheCardShowsIt) {
    for (bool report : {true, false}) {
        // The arguments are set before the tile is built, and each round builds its own.
        mac.desktop().setArguments(report ? QStringList{"ovinta", "--report"} : QStringList{"ovinta"});
        host.updates.clear();
        setPlayers(PlayerReading::of(Kind::idle), PlayerReading::track(trackNamed("Fra Spotify", true)));
        auto widget = make();
        widget->appear();
        runtime.runUntilIdle();
        widget->perform(PlaybackCommand::setPlaying(false));
        // The command shows its effect at once.
        EXPECT_EQ(host.updates.size(), report ? 1u : 0u) << report;
        // The time is taken when the card first shows the pause. The seconds that follow must not
        // add a second measurement for the same command.
        runtime.advance(3s);
        EXPECT_EQ(host.updates.size(), report ? 1u : 0u) << report;
        widget->disappear();
    }
}

}  // namespace
}  // namespace ovinta::test
