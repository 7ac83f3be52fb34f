// The "Musikk" page's model: sections and rows for each source, the players' states, the
// playlist, the message, the alert and the polling.
#include "music/music_fixture.h"
#include "settings/music_settings.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Kind = PlayerReading::Kind;
using State = MusicSettings::State;

class MusicSettingsTest : public MusicTest {
protected:
    // The body runs after the members are built, so the page already exists when the players
    // start.
    MusicSettingsTest() { runPlayers(); }
    // The page lists no players and no playlist while the module is off, so the tests that look at
    // them call this first.
    void musicOn() { library->setIncluded(GalleryModule::music, false, true); }
    // Reduces the rows to their names, so that a whole section can be compared with a list in
    // order.
    static QStringList names(const std::vector<MusicSettings::PlayerRow>& rows) {
        QStringList n;
        for (const auto& r : rows) n << r.name;
        return n;
    }
    // Declared before the page, so the list its callback appends to is built earlier and destroyed
    // later.
    QList<QUrl> opened;
    // The two callbacks replace the system. The first looks in the installed list at each call, so
    // a test can uninstall a player by editing that list; the second only records what would have
    // been opened.
    MusicSettings page{*library, *music,
                       {[this](const QString& id) -> std::optional<QUrl> {
                            if (!installed.contains(id)) return std::nullopt;
                            return QUrl::fromLocalFile("/Applications/" + id + ".app");
                        },
                        [this](const QUrl& url) { opened << url; }}};
};

TEST_F(MusicSettingsTest, WithTheModuleOffOnlyTheTogglesShowAndNothingPolls) {
    ASSERT_FALSE(page.inUse());
    page.setActive(true);
    EXPECT_FALSE(page.showsPlayers());
    EXPECT_FALSE(page.showsPlaylist());
    EXPECT_TRUE(page.players().empty());
    // An active page is not enough to start polling. With the module off there is no key, and five
    // virtual seconds pass without a read.
    EXPECT_FALSE(page.polling().key());
    runtime.advance(5s);
    EXPECT_EQ(access.reads, 0);
}

TEST_F(MusicSettingsTest, SectionsAndRowsForEachSource) {
    musicOn();
    // Automatic draws on both players and on the playlist, a chosen player hides the playlist, and
    // the local source leaves out the players' section altogether.
    const struct {
        MusicSource source;
        QStringList players;
        bool playlist;
    } cases[] = {
        {MusicSource::automatic, {"Musikk", "Spotify"}, true},
        {MusicSource::music, {"Musikk"}, false},
        {MusicSource::spotify, {"Spotify"}, false},
        {MusicSource::local, {}, true},
    };
    for (const auto& c : cases) {
        // The rows are worked out from the current source when asked, so they are right before the
        // runtime has run.
        music->setSource(c.source);
        EXPECT_EQ(page.showsPlayers(), !c.players.isEmpty()) << int(c.source);
        EXPECT_EQ(names(page.players()), c.players) << int(c.source);
        EXPECT_EQ(page.showsPlaylist(), c.playlist) << int(c.source);
    }
}

TEST_F(MusicSettingsTest, PlayerStates) {
    musicOn();
    // Never read: the button that opens the player.
    auto rows = page.players();
    // Stops the test here if a row is missing, since the lines below index into the list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].state, State::open);
    EXPECT_EQ(rows[0].text, "Åpne Musikk");
    page.act(DesktopPlayer::music);
    // The address comes from the installed lookup and goes to the opening callback, so acting on a
    // row in this state starts the player's app.
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile("/Applications/com.apple.Music.app")}));

    TrackInfo playing;
    playing.title = "Sang";
    playing.playing = true;
    // A copy with only the playing flag changed, so nothing but that flag can separate "Spiller"
    // from "På pause".
    TrackInfo paused = playing;
    paused.playing = false;
    const struct {
        PlayerReading reading;
        State state;
        const char* text;
    } cases[] = {
        {PlayerReading::track(playing), State::playing, "Spiller"},
        {PlayerReading::track(paused), State::paused, "På pause"},
        {PlayerReading::of(Kind::needsConsent), State::connect, "Koble til …"},
        {PlayerReading::of(Kind::denied), State::denied, "Gi Ovinta tilgang under Personvern og sikkerhet → Automatisering."},
        {PlayerReading::of(Kind::unavailable), State::unavailable, "Spilleren svarer ikke"},
        {PlayerReading::of(Kind::idle), State::idle, "Tilkoblet · Ingen avspilling"},
    };
    for (const auto& c : cases) {
        // Both players get the same reading, and the second row, Spotify, is the one checked. The
        // text therefore has to depend on the reading and not on the player.
        setPlayers(c.reading, c.reading);
        const auto row = page.players()[1];
        EXPECT_EQ(row.state, c.state) << c.text;
        EXPECT_EQ(row.text, c.text);
    }
}

TEST_F(MusicSettingsTest, AnUninstalledPlayerSaysSoUnlessItIsBeingConnected) {
    musicOn();
    setPlayers(PlayerReading::of(Kind::needsConsent), PlayerReading::of(Kind::needsConsent));
    // The reading still asks for consent, but a missing app takes precedence over it.
    installed.removeAll("com.spotify.client");
    EXPECT_EQ(page.players()[1].state, State::notInstalled);
    EXPECT_EQ(page.players()[1].text, "Ikke installert");
    EXPECT_EQ(page.players()[0].accessibilityLabel, "Koble til Musikk");
    // On a row that offers to connect, acting begins a connection attempt instead of opening the
    // app.
    page.act(DesktopPlayer::music);
    runtime.runUntilIdle();
    ASSERT_EQ(music->connecting(), DesktopPlayer::music);
    EXPECT_EQ(page.players()[0].state, State::connecting);
    installed.removeAll("com.apple.Music");
    // The attempt wins over the missing app for as long as it runs. One virtual second later it
    // has ended, and the same row says that the player is not installed.
    EXPECT_EQ(page.players()[0].state, State::connecting);
    runtime.advance(1s);
    runtime.runUntilIdle();
    EXPECT_EQ(page.players()[0].state, State::notInstalled);
}

TEST_F(MusicSettingsTest, PollingFollowsTheSourceAndTheWindow) {
    musicOn();
    page.setActive(true);
    runtime.runUntilIdle();
    // The key names the source being polled, and an empty key means that no polling runs.
    EXPECT_EQ(page.polling().key(), MusicSource::automatic);
    // Kept so that the old task can still be examined after the switch. Had it not been cancelled,
    // two polls would run side by side.
    const auto first = page.polling().handle();
    music->setSource(MusicSource::spotify);
    EXPECT_EQ(page.polling().key(), MusicSource::spotify);
    EXPECT_TRUE(first.isCancelled());
    page.setActive(false);
    EXPECT_FALSE(page.polling().key());
    // Lets work that has already begun finish before the reads are counted, so a late read is not
    // mistaken for continued polling.
    runtime.runUntilIdle();
    const int reads = access.reads;
    runtime.advance(5s);
    EXPECT_EQ(access.reads, reads);
}

TEST_F(MusicSettingsTest, PlaylistRowsPlayPauseAndSwitch) {
    musicOn();
    const QUrl a = QUrl::fromLocalFile("/Users/ida/Music/a.mp3"), b = QUrl::fromLocalFile("/Users/ida/Music/b.flac");
    // The simulated audio has to know a file for it to play. The next test leaves this out for its
    // text file and gets the notice instead.
    audio.addTrack(a, 100);
    audio.addTrack(b, 120);
    library->update(GalleryModule::music, {a, b});
    auto rows = page.songs();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "b.flac");
    EXPECT_EQ(rows[1].path, "/Users/ida/Music/b.flac");
    EXPECT_EQ(rows[0].buttonLabel, "Spill av");
    // Starting a song also makes the local playlist the source, as checked below.
    page.toggleSong(0);
    EXPECT_TRUE(page.songs()[0].playing);
    EXPECT_EQ(page.songs()[0].buttonLabel, "Pause");
    EXPECT_EQ(page.songs()[1].buttonLabel, "Spill av");
    EXPECT_EQ(music->source(), MusicSource::local);
    page.toggleSong(0);
    EXPECT_FALSE(library->playing());
    EXPECT_EQ(page.songs()[0].buttonLabel, "Spill av");
    page.toggleSong(0);
    // Toggling another row while one is playing moves playback to it and does not pause.
    page.toggleSong(1);
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(library->currentSong(), b);
    EXPECT_EQ(page.songs()[1].buttonLabel, "Pause");
    // Songs are removed by address, not by row. The one taken out here is not the one playing.
    page.remove(a);
    EXPECT_EQ(library->config().songs, QList<QUrl>({b}));
}

TEST_F(MusicSettingsTest, TheControlErrorWinsOverTheNotice) {
    musicOn();
    EXPECT_EQ(page.message(), std::nullopt);
    // A file that is no audio: the library's notice.
    const QUrl text = QUrl::fromLocalFile("/Users/ida/notes.txt");
    library->update(GalleryModule::music, {text});
    page.toggleSong(0);
    ASSERT_TRUE(page.message());
    EXPECT_EQ(*page.message(), "Kan ikke åpne lydfilen. Velg en lokal fil på nytt.");
    // Leaves the local source so that the command below concerns a desktop player. The test does
    // not dismiss the notice itself.
    music->setSource(MusicSource::automatic);
    setPlayers(PlayerReading::of(Kind::idle), PlayerReading::track(TrackInfo{"Sang", "", "", 100, 0, true, {}, {}}));
    access.sendsFail = true;
    music->control(PlaybackCommand::next(), DesktopPlayer::spotify);
    runtime.runUntilIdle();
    // Gives the failing command time to end; the idle runs on either side carry out the work that
    // is due.
    runtime.advance(2s);
    runtime.runUntilIdle();
    // Needed before the comparison, because two empty optionals would be equal and the check would
    // pass without any error.
    ASSERT_TRUE(music->commandError());
    EXPECT_EQ(page.message(), music->commandError());
}

TEST_F(MusicSettingsTest, TheFootersAndTheAlert) {
    // The module is not turned on in this test, so the footer and the alert do not depend on it.
    EXPECT_EQ(page.previewFooter(), "Klikk eller dra for å spole. Fremdriftslinjen krever ingen tilgang til systemlyd.");
    music->setProgress(ProgressDesign::wave);
    EXPECT_TRUE(page.previewFooter().startsWith("Bølgen reagerer på lydstyrken."));
    // The alert has no state of its own on the page: it shows the library's flag, and dismissing
    // it clears that flag.
    library->setLayoutProblem(true);
    EXPECT_TRUE(page.alertShown());
    page.dismissAlert();
    EXPECT_FALSE(library->layoutProblem());
}

}  // namespace
}  // namespace ovinta::test
