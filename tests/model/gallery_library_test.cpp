// The gallery library: first run, the change rule, layouts and module toggles, shared lists and
// local playback.
#include "arrangement_support.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "platform/screen_capture.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_audio_player.h"
#include "support/virtual_runtime.h"
#include "windows/window_thumbnails.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace ovinta {
namespace {

using namespace test;
using Retention = GalleryConfiguration::Retention;

// The defaults entry the library stores its configuration under. storedConfig() reads it directly,
// and the test for unreadable data also looks for a copy under this key with ".unreadable"
// appended.
const QString key = QStringLiteral("workspace.gallery");

// Stands in for the system's permission dialog. Preflight reports the current answer without side
// effects, while a request is counted and may change that answer, so a test can tell a silent
// check from a real prompt.
class FakeScreenCapture final : public ScreenCapture {
public:
    bool allowed = false;
    // When true, a request sets allowed and leaves it set, so later preflight checks pass as well.
    // When false, a request returns whatever allowed already holds.
    bool grantOnRequest = false;
    int requests = 0;
    bool preflightAccess() const override { return allowed; }
    bool requestAccess() override {
        ++requests;
        if (grantOnRequest) allowed = true;
        return allowed;
    }
    // The completion runs before this call returns and carries no content, so nothing stays
    // pending when a test ends. captureImage below does the same.
    void shareableContent(bool, bool, ContentCompletion completion) override { completion(std::nullopt, {}); }
    void captureImage(const CaptureFilter&, const CaptureConfiguration&, ImageCompletion completion) override {
        completion(std::nullopt, {});
    }
};

QUrl file(const QString& path) { return QUrl::fromLocalFile(path); }

// Owns the fakes a library works on. The library receives plain pointers and references to them,
// so they must outlive it; a library held in a local variable of a test body is gone before the
// fixture's members are.
class GalleryLibraryTest : public RuntimeTest {
protected:
    MemoryDefaults defaults;
    SimAudioPlayerService audio;
    ScriptedFileChooser chooser;
    FakeScreenCapture capture;
    // The table behind env.applicationURL. An identifier without an entry resolves to nullopt,
    // which is how an application counts as not installed.
    std::map<QString, QUrl> installed = {
        {QStringLiteral("com.apple.finder"), file(QStringLiteral("/System/Library/CoreServices/Finder.app"))},
        {QStringLiteral("com.apple.Terminal"), file(QStringLiteral("/System/Applications/Utilities/Terminal.app"))},
        {QStringLiteral("com.apple.Music"), file(QStringLiteral("/System/Applications/Music.app"))},
    };
    // Both folders are read through lambdas when the library asks for them, so a test can reset
    // one before make() to act as a machine without that folder.
    std::optional<QUrl> downloads = file(QStringLiteral("/Users/ida/Downloads"));
    std::optional<QUrl> documents = file(QStringLiteral("/Users/ida/Documents"));
    std::unique_ptr<WindowThumbnails> thumbnails_;
    std::unique_ptr<MusicController> music_;

    // Builds a library on the fixture's current state. The defaults survive between calls, so a
    // second library reads what the first one stored. Thumbnails and music are replaced, however,
    // so a library from an earlier call must be gone, or at least left alone, before this runs
    // again.
    std::unique_ptr<GalleryLibrary> make() {
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.audio = &audio;
        env.chooser = &chooser;
        env.screenCapture = &capture;
        // Captures the fixture rather than a copy of the table, so changes to installed are seen
        // at the next lookup.
        env.applicationURL = [this](const QString& id) -> std::optional<QUrl> {
            auto it = installed.find(id);
            if (it == installed.end()) return std::nullopt;
            return it->second;
        };
        env.downloadsFolder = [this] { return downloads; };
        env.documentsFolder = [this] { return documents; };
        // The store and the controller are the coordinator's; each library gets fresh ones.
        thumbnails_ = std::make_unique<WindowThumbnails>();
        music_ = std::make_unique<MusicController>(defaults);
        return std::make_unique<GalleryLibrary>(std::move(env), *thumbnails_, *music_);
    }
    WindowThumbnails& thumbnails() { return *thumbnails_; }
    MusicController& music() { return *music_; }

    // Decodes the raw stored bytes instead of asking the library, so comparing the result with a
    // configuration proves that it was both written and can be read back. A missing entry and
    // undecodable bytes both give nullopt.
    std::optional<GalleryConfiguration> storedConfig() const {
        auto bytes = defaults.data(key);
        if (!bytes) return std::nullopt;
        return decodeJson<GalleryConfiguration>(*bytes);
    }
};

TEST_F(GalleryLibraryTest, FirstRunLeavesOutMissingAppsAndWritesNothing) {
    auto library = make();
    const GalleryConfiguration& c = library->config();
    EXPECT_EQ(c.modules, (GalleryModuleSet{M::files, M::shortcuts}));
    EXPECT_FALSE(c.arrangement);
    EXPECT_FALSE(c.focusArrangement);
    EXPECT_FALSE(c.thumbnails);
    EXPECT_FALSE(c.savedOrder);
    EXPECT_EQ(c.files, (QList<QUrl>{*downloads, *documents}));
    // The expected order is the library's own, not that of the fixture's table: the map sorts
    // capitals before small letters and would give Music, Terminal, Finder.
    EXPECT_EQ(c.apps, (QList<QUrl>{installed["com.apple.finder"], installed["com.apple.Terminal"], installed["com.apple.Music"]}));
    EXPECT_TRUE(c.songs.isEmpty());
    EXPECT_EQ(music().source(), MusicSource::automatic);
    // Working out the first-run values must not store them. The entry appears with the first
    // setConfig() below, which then saves the whole configuration and not just the changed list.
    EXPECT_EQ(defaults.writeCount(), 0);

    GalleryConfiguration next = c;
    next.files.removeFirst();
    library->setConfig(next);
    EXPECT_EQ(storedConfig(), next);
}

TEST_F(GalleryLibraryTest, FirstRunWithoutStandardFolders) {
    downloads.reset();
    auto library = make();
    // An absent folder is left out, with no empty URL in its place, so the list has one entry.
    EXPECT_EQ(library->config().files, (QList<QUrl>{*documents}));
}

TEST_F(GalleryLibraryTest, StoredConfigurationIsReadAndAnUnreadableOneIsKeptAside) {
    GalleryConfiguration stored;
    stored.modules = {M::music};
    stored.songs = {file(QStringLiteral("/m/a.mp3"))};
    stored.setRetention(Retention::brief);
    defaults.set(key, *encodeJson(stored));
    // The temporary library is destroyed at the end of this statement, before the next make()
    // replaces the thumbnails and the music controller it refers to.
    EXPECT_EQ(make()->config(), stored);

    // One unknown module name, "Radio", spoils the whole entry. The readable "Musikk" beside it is
    // not rescued: the library falls back to the first-run modules instead of a partial set.
    const QByteArray bad = R"({"modules":["Musikk","Radio"],"thumbnails":false,"files":[],"apps":[],"songs":[]})";
    MemoryDefaults spoiled(DefaultsDictionary{{key, DefaultsValue(bad)}});
    defaults.set(key, bad);
    auto library = make();
    EXPECT_EQ(library->config().modules, (GalleryModuleSet{M::files, M::shortcuts}));
    // This call makes the library store a configuration. Afterwards the main entry decodes again
    // and the bad bytes are found unchanged under the second key, so overwriting the entry loses
    // nothing.
    library->requestImages(false);
    EXPECT_EQ(defaults.data(key + ".unreadable"), bad);
    EXPECT_TRUE(storedConfig());
}

TEST_F(GalleryLibraryTest, ConfigurationJsonIsStrict) {
    GalleryConfiguration c;
    c.arrangement = GalleryArrangement(c.modules);
    c.setWindowLabel(GalleryConfiguration::WindowLabel::app);
    const auto bytes = encodeJson(c);
    EXPECT_EQ(decodeJson<GalleryConfiguration>(*bytes), c);
    // Each text departs from a readable configuration in one place: a required list is missing, a
    // number stands where a Boolean belongs, a URL or an order text is not valid, or a tile has an
    // empty identifier. One such fault must refuse the whole text.
    const char* bad[] = {
        R"({"thumbnails":false,"files":[],"apps":[],"songs":[]})",
        R"({"modules":[],"thumbnails":0,"files":[],"apps":[],"songs":[]})",
        R"({"modules":[],"thumbnails":false,"files":["::"],"apps":[],"songs":[]})",
        R"({"modules":[],"thumbnails":false,"files":[],"apps":[],"songs":[],"savedOrder":"Tilfeldig"})",
        R"({"modules":[],"thumbnails":false,"files":[],"apps":[]})",
        R"({"modules":[],"thumbnails":false,"files":[],"apps":[],"songs":[],"arrangement":{"tiles":[{"id":{}}]}})",
    };
    for (const char* json : bad) EXPECT_FALSE(decodeJson<GalleryConfiguration>(json)) << json;
    // The tolerant side of the same decoder. A repeated module collapses into one set member, null
    // in an optional key counts as absent, and the unknown key "x" is skipped. The three getters
    // below then return their fallbacks.
    auto ok = decodeJson<GalleryConfiguration>(
        R"({"modules":["Samtaler","Samtaler"],"thumbnails":true,"files":[],"apps":[],"songs":[],"savedLabel":null,"x":1})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->modules, (GalleryModuleSet{M::conversations}));
    EXPECT_EQ(ok->windowOrder(), GalleryConfiguration::WindowOrder::recentWindows);
    EXPECT_EQ(ok->windowLabel(), GalleryConfiguration::WindowLabel::title);
    EXPECT_EQ(ok->retention(), Retention::fresh);
}

// The steps build on each other: every step edits the configuration the previous one left, so
// reordering them changes the expected purges. Retention is changed first while thumbnails are on,
// for example, because the third step turned them on.
TEST_F(GalleryLibraryTest, ChangeRulePurgesThumbnails) {
    auto library = make();
    struct Step {
        const char* name;
        std::function<void(GalleryConfiguration&)> change;
        // Expected rise of the purge counter for this step alone; the loop subtracts the count
        // taken before the change.
        int purges;
    };
    const Step steps[] = {
        {"thumbnails off", [](auto& c) { c.thumbnails = false; }, 1},
        {"only files while off", [](auto& c) { c.files.clear(); }, 1},
        {"turned on, same retention", [](auto& c) { c.thumbnails = true; }, 0},
        {"absent retention and fresh are the same", [](auto& c) { c.setRetention(Retention::fresh); }, 0},
        {"retention changed while on", [](auto& c) { c.setRetention(Retention::brief); }, 1},
        {"same retention again", [](auto& c) { c.setRetention(Retention::brief); }, 0},
        {"other change while on", [](auto& c) { c.apps.clear(); }, 0},
    };
    QSignalSpy changed(library.get(), &GalleryLibrary::configChanged);
    for (const Step& s : steps) {
        const int before = thumbnails().purgeCount();
        const int writes = defaults.writeCount();
        GalleryConfiguration next = library->config();
        s.change(next);
        library->setConfig(next);
        EXPECT_EQ(thumbnails().purgeCount() - before, s.purges) << s.name;
        // One write per call, also when the new configuration equals the old one, as in the first
        // step. The signal follows the same rule, hence seven signals for seven steps at the end.
        EXPECT_EQ(defaults.writeCount() - writes, 1) << s.name;
        EXPECT_EQ(storedConfig(), next) << s.name;
    }
    EXPECT_EQ(changed.count(), int(std::size(steps)));
}

TEST_F(GalleryLibraryTest, ScreenPermission) {
    // Must be set before make(), because the library's starting value is expected to reflect it
    // without a request being made.
    capture.allowed = true;
    auto library = make();
    EXPECT_TRUE(library->screenAllowed());
    library->setScreenAllowed(false);
    EXPECT_EQ(thumbnails().purgeCount(), 1);

    // Changing the fake does not touch the library, which was told false above. The answer reaches
    // it through requestImages(), which asks once and also turns thumbnails on in the
    // configuration.
    capture.allowed = false;
    capture.grantOnRequest = true;
    library->requestImages(true);
    EXPECT_TRUE(library->config().thumbnails);
    EXPECT_TRUE(library->screenAllowed());
    EXPECT_EQ(capture.requests, 1);

    capture.allowed = false;
    capture.grantOnRequest = false;
    // A refusal has to drop what was captured earlier even though the user's wish stays stored.
    // The lower bound allows for more than one purge on the way, since storing and the refusal may
    // both cause one.
    const int before = thumbnails().purgeCount();
    library->requestImages(true);
    EXPECT_FALSE(library->screenAllowed());
    EXPECT_TRUE(library->config().thumbnails);  // stays on in the configuration
    EXPECT_GE(thumbnails().purgeCount(), before + 1);
}

TEST_F(GalleryLibraryTest, ApplyFokusNeedsTheWindowRowOnRowTwo) {
    auto library = make();
    const GalleryConfiguration before = library->config();
    // The numbers of a tile are column, row, width and height, so the window row sits on row 1
    // here. Fokus refuses that, and nothing is stored.
    GalleryArrangement row1 = layoutOf({{W(), 0, 1, 4, 1}, {mod(M::quit), 0, 0, 1, 1}});
    library->apply(row1, true);
    EXPECT_EQ(library->config(), before);
    EXPECT_EQ(defaults.writeCount(), 0);

    // focusLayout() puts the window row on row 2 and is accepted. Just the Fokus layout changes;
    // the Galleri modules and arrangement must stay as they were.
    GalleryArrangement row2 = GalleryArrangement::focusLayout({M::quit, M::tabs});
    library->apply(row2, true);
    EXPECT_EQ(library->config().focusArrangement, row2);
    EXPECT_EQ(library->config().modules, before.modules);
    EXPECT_EQ(library->config().arrangement, before.arrangement);

    // A layout without the window row is refused for Galleri too, so the flag does not get round
    // the validity check.
    GalleryArrangement invalid = layoutOf({{mod(M::quit), 0, 0, 1, 1}});
    library->apply(invalid, false);
    EXPECT_EQ(library->config().focusArrangement, row2);

    // For Galleri the arrangement and the module set change together. If the set were left behind,
    // the two would disagree about which modules are shown.
    GalleryArrangement galleri(GalleryModuleSet{M::conversations});
    library->apply(galleri, false);
    EXPECT_EQ(library->config().arrangement, galleri);
    EXPECT_EQ(library->config().modules, (GalleryModuleSet{M::conversations}));
}

TEST_F(GalleryLibraryTest, RemovingMusicFromBothBoardsStopsPlayback) {
    const QUrl a = file(QStringLiteral("/m/a.mp3"));
    audio.addTrack(a, 200);
    auto library = make();
    GalleryConfiguration c = library->config();
    c.modules = {M::music, M::files};
    c.songs = {a};
    library->setConfig(c);
    music().setSource(MusicSource::spotify);
    library->togglePlayback();
    ASSERT_TRUE(library->playing());
    // Taken after playback has started, so the comparisons below measure what removing the module
    // does and not what starting a song does.
    const quint64 refresh = music().refreshID();

    // The Fokus layout still holds music: nothing stops.
    GalleryConfiguration withFocus = library->config();
    // Music now stands on both boards, so taking it away from Galleri leaves one board that still
    // needs the player.
    withFocus.focusArrangement = GalleryArrangement::focusLayout({M::music});
    library->setConfig(withFocus);
    library->apply(GalleryArrangement(GalleryModuleSet{M::files}), false);
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(music().refreshID(), refresh);

    // Without a Fokus layout the Galleri modules count for both boards.
    GalleryConfiguration noFocus = library->config();
    noFocus.focusArrangement.reset();
    noFocus.modules = {M::music, M::files};
    library->setConfig(noFocus);
    // With no Fokus layout this single change removes music from both boards. The player is
    // released and not merely paused, and the refresh number moves on.
    library->apply(GalleryArrangement(GalleryModuleSet{M::files}), false);
    EXPECT_FALSE(library->playing());
    EXPECT_FALSE(library->player());
    EXPECT_GT(music().refreshID(), refresh);
}

TEST_F(GalleryLibraryTest, ModuleToggles) {
    auto library = make();
    // The handle reads and writes the library's current state and keeps no value of its own, so
    // get() turns true after set(). The second argument picks the board: false for Galleri, true
    // for Fokus.
    auto music = library->inclusion(M::music, false);
    EXPECT_FALSE(music.get());
    music.set(true);
    EXPECT_TRUE(music.get());
    EXPECT_EQ(library->config().modules, (GalleryModuleSet{M::music, M::files, M::shortcuts}));
    // First run has no arrangement, so turning a module on also has to create a valid one.
    EXPECT_TRUE(library->config().arrangement->valid());

    // Fokus reads the Galleri modules while there is no Fokus layout.
    auto focusTabs = library->inclusion(M::tabs, true);
    EXPECT_TRUE(library->includes(M::files, true));
    // The first change on Fokus gives that board a layout of its own. From here the boards differ:
    // tabs is shown on Fokus and not on Galleri, and files can be removed from one without leaving
    // the other.
    focusTabs.set(true);
    EXPECT_TRUE(library->includes(M::tabs, true));
    EXPECT_FALSE(library->includes(M::tabs, false));
    EXPECT_EQ(library->config().focusArrangement->windowRow(), 2);
    library->inclusion(M::files, true).set(false);
    EXPECT_FALSE(library->includes(M::files, true));
    EXPECT_TRUE(library->includes(M::files, false));

    // A full grid: the problem is reported and nothing changes.
    GalleryConfiguration full = library->config();
    full.modules = {M::files};
    // The window row takes 4 x 1 cells and files 4 x 4 below it. That fills all 20 cells of a 4 x
    // 5 grid, so quit has nowhere to go.
    full.arrangement = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 4}});
    library->setConfig(full);
    QSignalSpy problem(library.get(), &GalleryLibrary::layoutProblemChanged);
    library->inclusion(M::quit, false).set(true);
    EXPECT_TRUE(library->layoutProblem());
    EXPECT_EQ(problem.count(), 1);
    EXPECT_EQ(library->config(), full);
    library->setLayoutProblem(false);
    EXPECT_FALSE(library->layoutProblem());

    // Taken before the library is destroyed, so the handle outlives it. It must notice that the
    // library is gone instead of following a dangling pointer.
    auto stale = library->inclusion(M::quit, false);
    library.reset();
    EXPECT_FALSE(stale.get());
    stale.set(true);  // the library is gone: nothing happens
}

TEST_F(GalleryLibraryTest, SharedLists) {
    auto library = make();
    const QUrl docs = *documents;
    const QUrl report = file(QStringLiteral("/Users/ida/report.pdf"));
    // One queued answer serves one panel. Documents is already listed and the report comes twice,
    // so [Downloads, Documents] plus these three gives three entries: existing ones keep their
    // place and new ones are appended once.
    chooser.enqueue({docs, report, report});
    library->add(M::files);
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].kind, FileChooserRequest::Kind::filesAndFolders);
    EXPECT_TRUE(chooser.requests()[0].multiple);
    EXPECT_EQ(chooser.requests()[0].prompt, "Legg til");
    EXPECT_EQ(library->config().files, (QList<QUrl>{*downloads, docs, report}));

    const int writes = defaults.writeCount();
    // The queue is empty now, which the chooser treats as a cancelled panel. That must not count
    // as a change, so nothing is written.
    library->add(M::files);  // cancelled
    EXPECT_EQ(defaults.writeCount(), writes);

    library->remove(docs, M::files);
    EXPECT_EQ(library->config().files, (QList<QUrl>{*downloads, report}));
    library->remove(docs, M::files);  // nothing removed: still written
    EXPECT_EQ(defaults.writeCount(), writes + 2);

    chooser.enqueue({file(QStringLiteral("/Applications/Notes.app"))});
    library->add(M::shortcuts);
    EXPECT_EQ(chooser.requests().back().kind, FileChooserRequest::Kind::applications);
    EXPECT_EQ(chooser.requests().back().startDirectory, "/Applications");
    EXPECT_EQ(library->urls(M::shortcuts).back(), file(QStringLiteral("/Applications/Notes.app")));

    chooser.enqueue({file(QStringLiteral("/m/a.mp3"))});
    library->add(M::music);
    EXPECT_EQ(chooser.requests().back().kind, FileChooserRequest::Kind::audio);
    EXPECT_EQ(library->urls(M::music), (QList<QUrl>{file(QStringLiteral("/m/a.mp3"))}));

    // The requests add up over the whole test, so the check compares with the count so far instead
    // of expecting zero.
    const size_t asked = chooser.requests().size();
    library->add(M::tabs);
    EXPECT_EQ(chooser.requests().size(), asked);  // no panel for modules without a list
    EXPECT_TRUE(library->urls(M::quit).isEmpty());
    EXPECT_TRUE(GalleryLibrary::choose(chooser, M::conversations, false).isEmpty());
}

// Adds a library with three playable songs. As a member of the derived class it is destroyed
// before the fakes in the base class that it points to.
class PlaybackTest : public GalleryLibraryTest {
protected:
    QUrl A = file(QStringLiteral("/m/a.mp3")), B = file(QStringLiteral("/m/b.mp3")), C = file(QStringLiteral("/m/c.mp3"));
    std::unique_ptr<GalleryLibrary> library;

    void SetUp() override {
        // The lengths differ, so a position held to the end of a song also shows which song was
        // opened.
        audio.addTrack(A, 180);
        audio.addTrack(B, 200);
        audio.addTrack(C, 220);
        library = make();
        GalleryConfiguration c = library->config();
        c.modules.insert(M::music);
        c.songs = {A, B, C};
        library->setConfig(c);
    }
};

TEST_F(PlaybackTest, SelectToggleAndStop) {
    library->selectSong(1);
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(library->currentSong(), B);
    EXPECT_EQ(music().source(), MusicSource::local);
    EXPECT_EQ(defaults.text(QStringLiteral("music.source")), "Lokale filer");
    EXPECT_EQ(audio.last()->url, B);

    // Pausing keeps the player, which is why the toggle below resumes without opening the file
    // again and the count of opened players stays at one.
    library->selectSong(1);  // the song already playing: pauses
    EXPECT_FALSE(library->playing());
    ASSERT_TRUE(library->player());
    library->togglePlayback();  // resumes the same player
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(audio.opened().size(), 1u);

    // There are three songs, so index 5 is out of range. The call is ignored: B stays selected and
    // keeps playing.
    library->selectSong(5);
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());

    library->stop();
    EXPECT_FALSE(library->playing());
    EXPECT_FALSE(library->player());
    // The service's record outlives the player it describes, so it can show that stop() destroyed
    // the player and did not just pause it.
    EXPECT_FALSE(audio.last()->alive);
}

TEST_F(PlaybackTest, ReplacingTheListKeepsOrStopsTheCurrentSong) {
    library->selectSong(1);
    ASSERT_TRUE(library->playing());
    // Kept so the next check can show that this same player goes on, not a new one opened for B at
    // its new index.
    auto player = audio.last();

    // [A, B, C] playing B, replaced by [C, B]: B keeps playing, now at index 1.
    library->update(M::music, {C, B});
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(library->config().songs, (QList<QUrl>{C, B}));
    EXPECT_EQ(storedConfig()->songs, (QList<QUrl>{C, B}));

    // Replaced by [C]: playback stops and the index goes back to 0.
    library->update(M::music, {C});
    EXPECT_EQ(library->songIndex(), 0);
    EXPECT_FALSE(library->playing());
    EXPECT_FALSE(library->player());

    // The other lists; a module without one changes nothing.
    library->update(M::files, {A});
    EXPECT_EQ(library->config().files, (QList<QUrl>{A}));
    const int writes = defaults.writeCount();
    library->update(M::quit, {A});
    EXPECT_EQ(defaults.writeCount(), writes);
}

TEST_F(PlaybackTest, RemovingTheCurrentSongStops) {
    library->selectSong(2);
    // The current song is followed by its URL: C moves from index 2 to 1 when A goes. Removing C
    // itself then stops playback and returns the index to 0, although B is still in the list.
    library->remove(A, M::music);  // [B, C]: C keeps playing at 1
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());
    library->remove(C, M::music);
    EXPECT_FALSE(library->playing());
    EXPECT_EQ(library->songIndex(), 0);
}

TEST_F(PlaybackTest, AdvanceWrapsAndFinishDoesNot) {
    library->selectSong(0);
    // One step back from index 0 of three songs wraps to 2, and one step forward from 2 wraps to
    // 0. Stepping while playing starts the new song at once.
    library->advance(-1);
    EXPECT_EQ(library->songIndex(), 2);
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(audio.last()->url, C);
    library->advance(1);
    EXPECT_EQ(library->songIndex(), 0);

    // Paused: stepping keeps it paused.
    library->togglePlayback();
    library->advance(1);
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_FALSE(library->playing());

    // Finished at the last song: stops instead of wrapping.
    library->selectSong(2);
    ASSERT_TRUE(library->playing());
    audio.finish(audio.last(), true);
    EXPECT_TRUE(library->playing());  // the report hops to the main executor first
    runtime.runUntilIdle();
    EXPECT_FALSE(library->playing());
    EXPECT_EQ(library->songIndex(), 2);

    // Finished in the middle: the next song plays.
    library->selectSong(0);
    audio.finish(audio.last(), true);
    runtime.runUntilIdle();
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());
    EXPECT_EQ(audio.last()->url, B);

    // An unsuccessful end stops.
    audio.finish(audio.last(), false);
    runtime.runUntilIdle();
    EXPECT_FALSE(library->playing());
    EXPECT_EQ(library->songIndex(), 1);
}

TEST_F(PlaybackTest, StalePlayersReportIsIgnored) {
    library->selectSong(0);
    auto first = audio.last();
    library->advance(1);  // a new player for B
    ASSERT_NE(audio.last(), first);
    // A's report arrives when B is already current. If it were accepted, the library would step on
    // to index 2, so reports must be matched to the player that is in use.
    audio.finish(first, true);
    runtime.runUntilIdle();
    EXPECT_EQ(library->songIndex(), 1);
    EXPECT_TRUE(library->playing());

    // A report that arrives after the library is gone does nothing.
    auto current = audio.last();
    // The report is queued first and the library destroyed second, so running the executor
    // delivers it to a library that no longer exists.
    audio.finish(current, true);
    library.reset();
    runtime.runUntilIdle();
}

TEST_F(PlaybackTest, SeekClampsAndDoesNotStart) {
    // Seeking without a player opens one for the current song but leaves it paused. 500 is held to
    // A's length, 180, and -3 to 0; NaN has no nearest bound and leaves the position at 42.5.
    library->seek(500);
    ASSERT_TRUE(library->player());
    EXPECT_EQ(audio.last()->time, 180);
    EXPECT_FALSE(library->playing());
    library->seek(-3);
    EXPECT_EQ(audio.last()->time, 0);
    library->seek(42.5);
    EXPECT_EQ(audio.last()->time, 42.5);
    library->seek(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(audio.last()->time, 42.5);
    EXPECT_EQ(audio.opened().size(), 1u);
}

TEST_F(PlaybackTest, FailuresBecomeNotices) {
    // Not registered with the audio service, so opening fails and no player is left. The mute
    // track below is registered and can be opened, but refuses to play, which gives the other
    // notice.
    const QUrl missing = file(QStringLiteral("/m/missing.mp3"));
    const QUrl mute = file(QStringLiteral("/m/mute.mp3"));
    audio.addTrack(mute, 10, true);
    GalleryConfiguration c = library->config();
    c.songs = {missing, mute, A};
    library->setConfig(c);

    library->togglePlayback();
    EXPECT_EQ(library->notice(), "Kan ikke åpne lydfilen. Velg en lokal fil på nytt.");
    EXPECT_FALSE(library->playing());
    EXPECT_FALSE(library->player());

    library->selectSong(1);
    EXPECT_EQ(library->notice(), "Kan ikke spille av lydfilen.");
    EXPECT_FALSE(library->playing());

    // A song that starts clears the notice of the earlier failure, so an old message does not
    // linger beside working playback.
    library->selectSong(2);
    EXPECT_EQ(library->notice(), std::nullopt);
    EXPECT_TRUE(library->playing());
}

TEST_F(PlaybackTest, EmptyListDoesNothing) {
    GalleryConfiguration c = library->config();
    c.songs.clear();
    library->setConfig(c);
    // With no songs there is no length to wrap around and no file to open, so stepping, toggling
    // and seeking must all return before they touch the list.
    library->advance(1);
    library->togglePlayback();
    library->seek(10);
    EXPECT_FALSE(library->player());
    EXPECT_EQ(library->songIndex(), 0);
}

}  // namespace
}  // namespace ovinta
