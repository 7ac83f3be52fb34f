// The window catalog on a simulated desktop: rows before and after the load, the widgets-only
// sources, browser tabs, the three retentions, removing an application, the end of a session,
// and the capture scheduling (batches, neighbours, refresh, publishing, coverage lines).
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "platform/sim/memory_defaults.h"
#include "window_fixture.h"
#include "windows/window_catalog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using Retention = GalleryConfiguration::Retention;
using Key = WindowCatalog::Key;

const QString safari = QStringLiteral("com.apple.Safari");
const QString chrome = QStringLiteral("com.google.Chrome");

// Tests describe their applications first, then call boot(), begin() and settle() in that order.
// Captures start later still, when visible rows are reported.
class WindowCatalogTest : public WindowFixture {
protected:
    // Takes the objects down in the reverse of the order boot() made them. The catalogs go first
    // because they work with the library and the thumbnail store, and the library was built on the
    // store and the music controller.
    void cleanUp() override {
        other.reset();
        catalog.reset();
        library.reset();
        music.reset();
        shared.reset();
    }

    // An application with `count` windows titled "<name> <i>", each with its own frame.
    qint32 appWithWindows(qint32 pid, const QString& name, int count, const QString& bundle = {}) {
        // Titles and frames differ so that each window can be told apart and gets a thumbnail key;
        // two windows alike in both get none.
        app(pid, name, bundle);
        for (int i = 0; i < count; ++i)
            window(pid, QStringLiteral("%1 %2").arg(name).arg(i), QRectF(10 * i, 10 * i, 800 + i, 600));
        // The order of these calls becomes the order of apps(), and so the appIndex seen in the
        // rows.
        pids.push_back(pid);
        return pid;
    }

    void boot(bool thumbnails = true, std::optional<Retention> retention = std::nullopt) {
        // The scenario is read here, so changes to it after boot() have no effect. Later changes
        // go through mac.desktop().
        load();
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.screenCapture = &mac.screenCapture();
        shared = std::make_unique<WindowThumbnails>(services());
        music = std::make_unique<MusicController>(defaults);
        library = std::make_unique<GalleryLibrary>(env, *shared, *music);
        auto c = library->config();
        c.thumbnails = thumbnails;
        // Left empty when the test does not name a retention, so the configuration then carries no
        // saved choice.
        c.savedRetention = retention;
        library->setConfig(c);
        catalog = std::make_unique<WindowCatalog>(services(), &defaults);
    }

    WindowCatalog::Apps apps() const {
        WindowCatalog::Apps list;
        // The cast is needed because looking up an application in the simulation is not a const
        // operation.
        for (qint32 pid : pids) list.push_back(const_cast<SimMac&>(mac).workspace().application(pid));
        return list;
    }

    void begin(WindowCatalog& target, std::set<GalleryModule> modules = {}, bool widgetsOnly = false,
               bool includeImages = true, bool withReport = true) {
        // Cleared so that a value seen later can only come from this session's callback.
        loaded.reset();
        // Without a report the sink stays empty, which is how a session without logging is
        // started.
        ReportSink sink;
        if (withReport) sink = [this](const QString& line) { lines << line; };
        // The target is a parameter so that a second catalog can run on the same library and
        // thumbnail store.
        target.start(apps(), *library, *shared, WindowSnapshot::Ordering{}, includeImages, std::move(modules), widgetsOnly,
                     [this](int n) { loaded = n; }, sink);
    }
    void begin(std::set<GalleryModule> modules = {}, bool widgetsOnly = false) { begin(*catalog, modules, widgetsOnly); }

    // Runs the load (and whatever needs no time) to its end.
    void settle() {
        runtime.runUntilIdle();
        // A failed assertion here leaves just this helper; the test that called it goes on.
        ASSERT_FALSE(catalog->discovering());
    }

    // Half open: range(3, 8) is 3 to 7.
    std::vector<int> range(int from, int to) const {
        std::vector<int> r;
        for (int i = from; i < to; ++i) r.push_back(i);
        return r;
    }
    // For rows that are known to have a key; a keyless row or an index past the end is not checked
    // for.
    Key keyAt(int index) const { return *catalog->entries()[std::size_t(index)].key; }
    QStringList linesStartingWith(const QString& prefix) const {
        QStringList r;
        for (auto& l : lines)
            if (l.startsWith(prefix)) r << l;
        return r;
    }
    // "gallery batch=8 workMs=50 elapsedMs=…" → "batch=8 workMs=50"
    QStringList batches() const {
        QStringList r;
        for (auto& l : linesStartingWith(QStringLiteral("gallery batch=")))
            r << l.section(QLatin1Char(' '), 1, 2);
        return r;
    }

    // The music controller, the library and the catalogs are given this object by reference or
    // pointer, so it is declared before them and destroyed after them.
    MemoryDefaults defaults;
    std::unique_ptr<WindowThumbnails> shared;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
    std::unique_ptr<WindowCatalog> catalog;
    // The catalog of a following session, for the test where the old one is still fading out.
    std::unique_ptr<WindowCatalog> other;
    std::vector<qint32> pids;
    QStringList lines;
    // Empty until the load has finished, then the window count it reported.
    std::optional<int> loaded;
};

// --- The load ---

TEST_F(WindowCatalogTest, ApplicationsShowAtOnceAndWindowsAfterTheLoad) {
    appWithWindows(501, QStringLiteral("Notes"), 2);
    app(502, QString());  // no localized name
    pids.push_back(502);
    window(502, QString(), QRectF(0, 0, 500, 400));
    window(502, QString(), QRectF(50, 50, 520, 400));
    boot();
    begin();
    // begin() returns before a window has been read. The rows checked up to settle() are the ones
    // put up at once, one for each application.
    EXPECT_TRUE(catalog->discovering());
    ASSERT_EQ(catalog->entries().size(), 2u);
    for (auto& e : catalog->entries()) EXPECT_FALSE(e.window);
    EXPECT_EQ(catalog->entries()[1].title(), QStringLiteral("App"));
    EXPECT_EQ(lines.value(0).section(QLatin1Char(' '), 0, 2), QStringLiteral("gallery beforePanel=0 entries=2"));

    settle();
    // Two windows each from Notes and the unnamed application. The untitled ones are shown under
    // the fallback name with a number from 1, as in "App · 2".
    EXPECT_EQ(loaded, 4);
    std::vector<QString> titles, ids;
    for (auto& e : catalog->entries()) {
        titles.push_back(e.title());
        ids.push_back(e.id());
        EXPECT_TRUE(e.key);
    }
    // Recent-windows order without a history: each application's first window, then the others.
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Notes 0"), QStringLiteral("App · 1"),
                                            QStringLiteral("Notes 1"), QStringLiteral("App · 2")}));
    // An id is the application's index and the window's number within it. It does not follow the
    // row's position: the second row is 1-0.
    EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("0-0"), QStringLiteral("1-0"), QStringLiteral("0-1"),
                                         QStringLiteral("1-1")}));
    EXPECT_EQ(linesStartingWith(QStringLiteral("gallery catalogMs=")).value(0).section(QLatin1Char(' '), 2),
              QStringLiteral("windows=4 imagesEnabled=true"));
    // The load makes a request for each keyed window but captures nothing. That waits until the
    // board reports which rows are visible.
    EXPECT_EQ(catalog->pending().size(), 4u);
    EXPECT_TRUE(catalog->images().empty());
}

TEST_F(WindowCatalogTest, WidgetsOnlyReadsOnlyWhatTheModulesNeed) {
    // The other applications never answer: reading one would hold the load up in virtual time.
    appWithWindows(501, QStringLiteral("Notes"), 1);
    appWithWindows(502, QStringLiteral("Safari"), 2, safari);
    appWithWindows(503, QStringLiteral("Mail"), 1);
    appWithWindows(504, QStringLiteral("Chrome"), 1, chrome);
    appWithWindows(505, QStringLiteral("Chat"), 1, QStringLiteral("com.openai.chat"));
    boot(false);
    // Notes and Mail are not sources for the modules in these cases. Since they never answer, a
    // load that asked one of them could not finish without time passing.
    for (qint32 pid : {501, 503}) mac.desktop().setResponseDelay(pid, SimDesktop::never);

    struct Case {
        std::set<GalleryModule> modules;
        const char* report;
        std::set<int> appIndices;
    } cases[] = {
        {{}, "gallery moduleSources=0 apps=5", {}},
        {{GalleryModule::music, GalleryModule::files}, "gallery moduleSources=0 apps=5", {}},
        {{GalleryModule::tabs}, "gallery moduleSources=2 apps=5", {1, 3}},
        {{GalleryModule::tabs, GalleryModule::conversations}, "gallery moduleSources=3 apps=5", {1, 3, 4}},
        {{GalleryModule::conversations}, "gallery moduleSources=1 apps=5", {4}},
    };
    for (auto& c : cases) {
        // One catalog is started again for each case, so the lines of the case before have to go.
        lines.clear();
        begin(c.modules, true);
        EXPECT_EQ(lines, QStringList{QString::fromLatin1(c.report)});
        EXPECT_TRUE(catalog->entries().empty());  // nothing is shown before the load
        // No time is advanced here. Still discovering afterwards would mean that a silent
        // application had been asked.
        runtime.runUntilIdle();
        ASSERT_FALSE(catalog->discovering()) << c.report;
        std::set<int> indices;
        for (auto& e : catalog->entries()) {
            indices.insert(e.appIndex);
            ASSERT_TRUE(e.window);
            // The indices map back to the session's applications.
            EXPECT_EQ(e.window->pid, pids[std::size_t(e.appIndex)]);
        }
        EXPECT_EQ(indices, c.appIndices) << c.report;
        EXPECT_EQ(loaded, int(catalog->entries().size()));
    }
}

TEST_F(WindowCatalogTest, TabsAreReadForBrowserWindowsAndPublishedOnce) {
    appWithWindows(501, QStringLiteral("Notes"), 1);
    appWithWindows(502, QStringLiteral("Safari"), 2, safari);
    // The tabs have to be in the scenario before boot() loads it. Their titles include the
    // window's own, so a tab attached to the wrong window would be noticed.
    for (auto& w : scenario.windows)
        if (w.pid == 502) w.tabs = {{1, w.title + QStringLiteral(" a"), true}, {2, w.title + QStringLiteral(" b")}};
    boot(false);
    begin({GalleryModule::tabs});
    EXPECT_EQ(catalog->tabSources(), (std::set<int>{1}));
    // Attached after begin(), so the rows shown at once are not counted.
    QSignalSpy changed(catalog.get(), &WindowCatalog::entriesChanged);
    settle();
    // The live rows, then the tabs once.
    EXPECT_EQ(changed.count(), 2);
    int withTabs = 0;
    for (auto& e : catalog->entries()) {
        ASSERT_TRUE(e.window);
        if (e.appIndex == 1) {
            ASSERT_EQ(e.window->tabs.size(), 2u);
            EXPECT_EQ(e.window->tabs[0].title, e.window->title + QStringLiteral(" a"));
            ++withTabs;
        } else {
            EXPECT_TRUE(e.window->tabs.empty());
        }
    }
    EXPECT_EQ(withTabs, 2);
}

TEST_F(WindowCatalogTest, SwitchingTabsOnWhenLoadedReadsAtOnceAndDuringTheLoadLeavesItToTheLoad) {
    appWithWindows(502, QStringLiteral("Safari"), 1, safari);
    scenario.windows.back().tabs = {{1, QStringLiteral("Nyheter"), true}};
    boot(false);

    begin();
    settle();
    EXPECT_TRUE(catalog->entries()[0].window->tabs.empty());
    // The windows are already loaded, so the tabs are read for the existing rows without a new
    // load.
    catalog->setTabs(true, apps());
    runtime.runUntilIdle();
    EXPECT_EQ(catalog->entries()[0].window->tabs.size(), 1u);

    begin();
    // The rows now stand for applications and have no windows to read tabs from. The call just
    // records the source, and the load reads the tabs once it has windows.
    catalog->setTabs(true, apps());
    EXPECT_EQ(catalog->tabSources(), (std::set<int>{0}));
    QSignalSpy changed(catalog.get(), &WindowCatalog::entriesChanged);
    runtime.runUntilIdle();
    // The live rows, then their tabs: no tab read ran over the rows shown before the load.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(catalog->entries()[0].window->tabs.size(), 1u);
}

TEST_F(WindowCatalogTest, ACancelledTabReadPublishesNothing) {
    appWithWindows(502, QStringLiteral("Safari"), 3, safari);
    for (auto& w : scenario.windows) w.tabs = {{1, QStringLiteral("Fane"), true}};
    boot(false);
    loaded.reset();
    // Slow answers once the windows are read, so the tab read is under way when it is cancelled.
    catalog->start(apps(), *library, *shared, {}, true, {GalleryModule::tabs}, false,
                   [this](int) { mac.desktop().setResponseDelay(502, 0.05); }, {});
    // The delay begins in the load callback, so the windows are read in no time and only the tab
    // read is slow, at 0.05 s a call.
    runtime.runUntilIdle();
    QSignalSpy changed(catalog.get(), &WindowCatalog::entriesChanged);
    advanceInSteps(300ms);
    catalog->setTabs(false, apps());
    // Long enough for a read that had survived the cancel to finish and publish.
    advanceInSteps(3s);
    // Switching tabs off sends no signal of its own either, as no row had tabs to lose.
    EXPECT_EQ(changed.count(), 0);
    for (auto& e : catalog->entries()) EXPECT_TRUE(e.window->tabs.empty());
}

// --- Retentions ---

class RetentionTest : public WindowCatalogTest {
protected:
    // Notes: two keyed windows and two twins (same title and frame) that get no key.
    void SetUp() override {
        appWithWindows(501, QStringLiteral("Notes"), 2);
        // Nothing tells these two apart, so neither gets a key. The desktop thus has five windows
        // of which three can be captured, which is where the counts of 5 and 3 in these tests come
        // from.
        window(501, QStringLiteral("Tvilling"), QRectF(300, 300, 500, 400));
        window(501, QStringLiteral("Tvilling"), QRectF(300, 300, 500, 400));
        appWithWindows(502, QStringLiteral("Mail"), 1);
    }
    // One session that captures every keyed row and ends.
    void captureSession() {
        begin();
        settle();
        // The keyless rows are reported too; the schedule passes over them.
        catalog->setStripIndices(range(0, int(catalog->entries().size())));
        runtime.runUntilIdle();
        ASSERT_EQ(catalog->images().size(), 3u);
        // Ends the session without keeping the display. This is the point where images are handed
        // to the shared store, if the retention allows it.
        catalog->clear(false);
    }
};

TEST_F(RetentionTest, BriefShowsRememberedRowsAndImagesWithinThirtySeconds) {
    boot(true, Retention::brief);
    captureSession();
    EXPECT_EQ(shared->recent().size(), 3u);
    // Inside the thirty seconds for which this retention shows what it remembers.
    advanceInSteps(20s);

    lines.clear();
    // The checks from here to settle() see what start() put up by itself, before a window is read
    // again.
    begin();
    EXPECT_EQ(catalog->retention(), Retention::brief);
    // All five rows return but just three images, because the twins were never captured. The
    // report line below shows the same 3 and 5.
    EXPECT_EQ(catalog->images().size(), 3u);
    ASSERT_EQ(catalog->entries().size(), 5u);
    for (auto& e : catalog->entries()) {
        // A remembered window without a thumbnail key stands for its application.
        if (!e.key) {
            EXPECT_FALSE(e.window);
            EXPECT_EQ(e.title(), e.name);
        } else {
            EXPECT_TRUE(e.window);
        }
    }
    EXPECT_EQ(lines.value(0).section(QLatin1Char(' '), 0, 2), QStringLiteral("gallery beforePanel=3 entries=5"));
    settle();
    EXPECT_EQ(catalog->images().size(), 3u);  // still requested by the live snapshot
    for (auto& e : catalog->entries()) EXPECT_TRUE(e.window);
}

TEST_F(RetentionTest, BriefWithAnExpiredCacheShowsOneRowPerApplicationAndNoImages) {
    boot(true, Retention::brief);
    captureSession();
    // One second past the limit. Rows and images expire together, so the start looks like a first
    // session: Notes and Mail with one row each.
    advanceInSteps(31s);
    begin();
    ASSERT_EQ(catalog->entries().size(), 2u);
    for (auto& e : catalog->entries()) EXPECT_FALSE(e.window);
    EXPECT_TRUE(catalog->images().empty());
}

TEST_F(RetentionTest, PreparedKeepsImagesAcrossTheEndOfASessionUntilTheDeadline) {
    boot(true, Retention::prepared);
    // Taken after boot(), so purges made while setting up do not count.
    const int purges = shared->purgeCount();
    captureSession();
    EXPECT_EQ(shared->purgeCount(), purges);  // the shared store is not purged
    EXPECT_EQ(shared->cachedImages().size(), 3u);
    // The deadline lies between 299 s and 301 s after the session ended. The two steps check that
    // the images are there just before it and gone just after.
    advanceInSteps(299s);
    EXPECT_EQ(shared->cachedImages().size(), 3u);
    advanceInSteps(2s);
    EXPECT_TRUE(shared->cachedImages().empty());
}

TEST_F(RetentionTest, FreshRemembersNothing) {
    // The session does capture three images, as the helper asserts. Ending it must hand none of
    // them on.
    boot(true, Retention::fresh);
    captureSession();
    EXPECT_TRUE(shared->recent().empty());
}

TEST_F(RetentionTest, WithoutScreenRecordingNothingIsCapturedAndTheSharedStoreIsPurged) {
    boot(true, Retention::brief);
    // Withdrawn after boot(), so begin() has to look at the permission again and not rely on what
    // held earlier.
    mac.desktop().setScreenRecordingGranted(false);
    const int purges = shared->purgeCount();
    begin();
    EXPECT_FALSE(library->screenAllowed());
    EXPECT_GT(shared->purgeCount(), purges);
    // The configuration still says brief. The catalog falls back to fresh for this session, so
    // nothing is remembered from it.
    EXPECT_EQ(catalog->retention(), Retention::fresh);
    settle();
    EXPECT_TRUE(catalog->pending().empty());
    // Reporting rows is what normally starts a capture. With no requests made, the report finds
    // nothing to do.
    catalog->setStripIndices({0, 1});
    runtime.runUntilIdle();
    EXPECT_FALSE(catalog->capturing());
    EXPECT_EQ(mac.desktop().captureCount(), 0);
    EXPECT_TRUE(linesStartingWith(QStringLiteral("gallery catalogMs=")).value(0).endsWith(
        QStringLiteral("imagesEnabled=false")));
}

TEST_F(RetentionTest, TheFokusLayoutTakesNoImages) {
    // Recording is permitted here, so leaving images out is by itself enough to fall back to fresh
    // and make no requests.
    boot(true, Retention::brief);
    begin(*catalog, {}, false, /*includeImages*/ false);
    settle();
    EXPECT_EQ(catalog->retention(), Retention::fresh);
    EXPECT_TRUE(catalog->pending().empty());
}

// --- Removing an application, ending a session ---

TEST_F(WindowCatalogTest, RemovingAnApplicationRenumbersRowsTabSourcesAndDropsItsImages) {
    appWithWindows(501, QStringLiteral("Notes"), 1);
    appWithWindows(502, QStringLiteral("Safari"), 2, safari);
    appWithWindows(503, QStringLiteral("Chrome"), 1, chrome);
    boot(true, Retention::fresh);
    begin({GalleryModule::tabs});
    settle();
    catalog->setStripIndices(range(0, 4));
    runtime.runUntilIdle();
    ASSERT_EQ(catalog->images().size(), 4u);
    EXPECT_EQ(catalog->tabSources(), (std::set<int>{1, 2}));

    QSignalSpy images(catalog.get(), &WindowCatalog::imagesChanged);
    // Chrome moves from index 2 to 1, and with it its row id and its tab source. Thumbnail keys
    // hold the pid instead, so the images that remain need no new keys.
    catalog->removeApp(1, 502);
    std::vector<QString> ids;
    for (auto& e : catalog->entries()) ids.push_back(e.id());
    EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("0-0"), QStringLiteral("1-0")}));
    EXPECT_EQ(catalog->entries()[1].name, QStringLiteral("Chrome"));
    EXPECT_EQ(catalog->tabSources(), (std::set<int>{1}));
    // The two Safari images go in a single change.
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(catalog->images().size(), 2u);
    for (auto& [key, _] : catalog->images()) EXPECT_NE(key.pid, 502);
    // The removal leaves no request that would start another capture.
    EXPECT_FALSE(catalog->capturing());
}

TEST_F(WindowCatalogTest, ClearKeepingTheDisplayCancelsEverythingButKeepsRowsAndImages) {
    appWithWindows(501, QStringLiteral("Notes"), 6);
    boot(true, Retention::fresh);
    begin();
    settle();
    mac.desktop().setCaptureDelay(50ms);
    catalog->setStripIndices({0, 1});
    runtime.runUntilIdle();
    // The first batch ends at 50 ms. One begun right after it could not end before 100 ms, so at
    // 60 ms there are exactly two images.
    advanceInSteps(60ms);
    ASSERT_EQ(catalog->images().size(), 2u);
    catalog->setStripIndices({2, 3});  // a capture is under way
    runtime.runUntilIdle();
    ASSERT_TRUE(catalog->capturing());

    // A copy, so that a later change in the catalog would show up in the comparison.
    const auto entries = catalog->entries();
    QSignalSpy imagesChanged(catalog.get(), &WindowCatalog::imagesChanged);
    QSignalSpy entriesChanged(catalog.get(), &WindowCatalog::entriesChanged);
    catalog->clear(true);
    EXPECT_FALSE(catalog->capturing());
    EXPECT_TRUE(catalog->pending().empty());
    // Much longer than the 50 ms capture that was under way. Its result must be thrown away and
    // not added to the rows being faded out.
    advanceInSteps(1s);
    EXPECT_EQ(catalog->entries(), entries);
    EXPECT_EQ(catalog->images().size(), 2u);
    EXPECT_EQ(imagesChanged.count(), 0);
    EXPECT_EQ(entriesChanged.count(), 0);
    // Forgotten requests: the board's reports start nothing.
    catalog->setStripIndices({4, 5});
    runtime.runUntilIdle();
    EXPECT_FALSE(catalog->capturing());
}

TEST_F(WindowCatalogTest, AnAnimatedEndLeavesTheOldListWhileTheNextSessionStartsOnANewCatalog) {
    appWithWindows(501, QStringLiteral("Notes"), 3);
    appWithWindows(502, QStringLiteral("Mail"), 2);
    boot(true, Retention::brief);
    begin();
    settle();
    catalog->setStripIndices(range(0, 5));
    runtime.runUntilIdle();
    ASSERT_EQ(catalog->images().size(), 5u);
    const auto entries = catalog->entries();

    // The coordinator: clear keeping the display for the fade, then a new catalog.
    catalog->clear(true);
    other = std::make_unique<WindowCatalog>(services(), &defaults);
    EXPECT_TRUE(other->entries().empty());
    EXPECT_TRUE(other->images().empty());
    // Watches the old catalog from here on: nothing the new session does may reach it.
    QSignalSpy oldImages(catalog.get(), &WindowCatalog::imagesChanged);
    begin(*other);
    ASSERT_EQ(other->entries().size(), 5u);       // remembered rows of the ended session
    EXPECT_EQ(other->images().size(), 5u);        // handed over to the cache
    EXPECT_TRUE(other->discovering());
    runtime.runUntilIdle();
    EXPECT_FALSE(other->discovering());
    other->setStripIndices({0, 1});
    runtime.runUntilIdle();
    // The new session has loaded and been told of visible rows on the same store by now, and the
    // old list is still what it was.
    EXPECT_EQ(catalog->entries(), entries);
    EXPECT_EQ(catalog->images().size(), 5u);
    EXPECT_EQ(oldImages.count(), 0);
    EXPECT_FALSE(catalog->discovering());
}

TEST_F(WindowCatalogTest, TheHandOverPrefersVisibleRowsAndKeepsTwelve) {
    appWithWindows(501, QStringLiteral("Notes"), 16);
    boot(true, Retention::brief);
    begin();
    settle();
    // setVisible() reports a tile, not a strip, so this first call switches the schedule to the
    // expanded state.
    catalog->setVisible(catalog->entries()[0], true);  // expanded grid
    for (int i = 1; i < 16; ++i) catalog->setVisible(catalog->entries()[std::size_t(i)], true);
    runtime.runUntilIdle();
    ASSERT_EQ(catalog->images().size(), 16u);
    // Only the last four stay visible.
    for (int i = 0; i < 12; ++i) catalog->setVisible(catalog->entries()[std::size_t(i)], false);
    // Collected before the session ends, because clear(false) does not keep the rows for display.
    std::vector<Key> visible;
    for (int i = 12; i < 16; ++i) visible.push_back(keyAt(i));
    catalog->clear(false);
    auto remembered = shared->recent().keys();
    // Sixteen images compete for twelve places. The four visible rows come first and in order;
    // eight of the others fill the rest.
    ASSERT_EQ(remembered.size(), 12u);
    EXPECT_EQ(std::vector<Key>(remembered.begin(), remembered.begin() + 4), visible);
}

TEST_F(WindowCatalogTest, TasksOfADestroyedCatalogDoNothing) {
    appWithWindows(502, QStringLiteral("Safari"), 2, safari);
    boot(true, Retention::fresh);
    int calls = 0;
    catalog->start(apps(), *library, *shared, {}, true, {GalleryModule::tabs}, false, [&](int) { ++calls; },
                   [&](const QString&) { ++calls; });
    // start() may already have written a report line. Calls are counted from this point.
    calls = 0;
    // The load is queued but has not run yet. Its tasks outlive the catalog in the runtime and
    // must neither touch it nor call back.
    catalog.reset();
    runtime.runUntilIdle();
    EXPECT_EQ(calls, 0);
}

// --- Capture scheduling ---

TEST_F(WindowCatalogTest, TwentyExpandedTilesAreCapturedInBatchesOfEightEightFourAndPublishedOnce) {
    appWithWindows(501, QStringLiteral("Notes"), 20);
    boot(true, Retention::fresh);
    begin();
    settle();
    mac.desktop().setCaptureDelay(50ms);
    QSignalSpy published(catalog.get(), &WindowCatalog::imagesChanged);
    // The tiles are all reported before the runtime runs again, so the first batch is chosen from
    // twenty and not from the first tile alone.
    for (auto& e : catalog->entries()) catalog->setVisible(e, true);
    runtime.runUntilIdle();
    // Batches end at 50, 100 and 150 ms, so two are done at 110 ms. Each takes 50 ms for eight
    // windows, which means that the captures of a batch run side by side.
    advanceInSteps(110ms);
    EXPECT_EQ(batches(), (QStringList{QStringLiteral("batch=8 workMs=50"), QStringLiteral("batch=8 workMs=50")}));
    // Four visible tiles are still pending and show nothing, so the sixteen finished images wait
    // and the grid fills in one go.
    EXPECT_EQ(published.count(), 0);
    advanceInSteps(50ms);
    EXPECT_EQ(batches().size(), 3);
    EXPECT_EQ(batches().value(2), QStringLiteral("batch=4 workMs=50"));
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(catalog->images().size(), 20u);
    advanceInSteps(1s);
    EXPECT_EQ(published.count(), 1);
    EXPECT_FALSE(catalog->capturing());  // expanded: no neighbours
}

TEST_F(WindowCatalogTest, AFailedVisibleCaptureDoesNotHoldThePublishBack) {
    appWithWindows(501, QStringLiteral("Notes"), 5);
    boot(true, Retention::fresh);
    begin();
    settle();
    // Fails the third window. It is visible and shows nothing, which is the very state that delays
    // publishing while a request is pending.
    mac.desktop().setWindowCaptureFails(scenario.windows[2].number, true);
    QSignalSpy published(catalog.get(), &WindowCatalog::imagesChanged);
    catalog->setStripIndices(range(0, 5));
    runtime.runUntilIdle();
    // The failed request is dropped after one attempt, so the other four images come out together.
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(catalog->images().size(), 4u);
    EXPECT_TRUE(catalog->pending().empty());  // not tried again
    EXPECT_FALSE(catalog->capturing());
}

TEST_F(WindowCatalogTest, AStripOfFiveAmongTwelveNextCapturesTheRowAfterThenTheRowBefore) {
    appWithWindows(501, QStringLiteral("Notes"), 12);
    boot(true, Retention::fresh);
    begin();
    settle();
    // Rows 3 to 7 form the first batch. The second is row 8 followed by row 2.
    catalog->setStripIndices(range(3, 8));
    runtime.runUntilIdle();
    EXPECT_EQ(batches().size(), 2);
    EXPECT_EQ(batches().value(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("batch=2"));
    // New images are appended as they arrive, so the order of the keys shows the order of capture.
    auto keys = catalog->images().keys();
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[5], keyAt(8));
    EXPECT_EQ(keys[6], keyAt(2));
    EXPECT_FALSE(catalog->capturing());

    // Moving on captures the new visible rows, then their neighbours.
    catalog->setStripIndices(range(4, 9));
    runtime.runUntilIdle();
    EXPECT_TRUE(catalog->images().contains(keyAt(9)));
    EXPECT_FALSE(catalog->images().contains(keyAt(10)));
    EXPECT_FALSE(catalog->images().contains(keyAt(1)));
}

TEST_F(WindowCatalogTest, CachedVisibleRowsAreRefreshedAndTheNewImagesReplaceTheCachedOnes) {
    appWithWindows(501, QStringLiteral("Notes"), 3);
    boot(true, Retention::brief);
    begin();
    settle();
    catalog->setStripIndices(range(0, 3));
    runtime.runUntilIdle();
    // Hands the images to the shared store, so the second session starts with all three rows
    // showing a cached one.
    catalog->clear(false);

    begin();
    settle();
    ASSERT_EQ(catalog->images().size(), 3u);
    std::vector<qint64> cached;
    // A QImage keeps its cache key when copied, and a newly captured one gets another. This tells
    // a replaced image from a kept one without comparing pixels.
    for (auto& [_, image] : catalog->images()) cached.push_back(image.cacheKey());
    QSignalSpy published(catalog.get(), &WindowCatalog::imagesChanged);
    lines.clear();
    catalog->setStripIndices(range(0, 3));
    runtime.runUntilIdle();
    // One batch refreshes all three rows. The row outside the run that would be a neighbour does
    // not exist here.
    EXPECT_EQ(batches().size(), 1);
    EXPECT_EQ(published.count(), 1);
    std::size_t i = 0;
    for (auto& [_, image] : catalog->images()) EXPECT_NE(image.cacheKey(), cached[i++]);
}

TEST_F(WindowCatalogTest, NothingStartsWithoutVisibleRowsAndTheNextStripStartsTheLoop) {
    appWithWindows(501, QStringLiteral("Notes"), 3);
    boot(true, Retention::fresh);
    begin();
    settle();
    EXPECT_FALSE(catalog->capturing());
    // An empty report has nothing to capture and must not start the loop, even though three
    // requests are waiting.
    catalog->setStripIndices({});
    EXPECT_FALSE(catalog->capturing());
    catalog->setStripIndices({0});
    // The loop counts as running from the report itself, before the runtime has had a turn.
    EXPECT_TRUE(catalog->capturing());
    runtime.runUntilIdle();
    EXPECT_FALSE(catalog->capturing());
    EXPECT_TRUE(catalog->images().contains(keyAt(0)));
}

TEST_F(WindowCatalogTest, CoverageIsReportedOnlyWhenItChanges) {
    appWithWindows(501, QStringLiteral("Notes"), 4);
    boot(true, Retention::fresh);
    begin();
    settle();
    catalog->setStripIndices({0, 1, 2});
    runtime.runUntilIdle();
    lines.clear();
    // Leaves out the first word and the elapsed time, keeping the four counts.
    auto coverage = [&] {
        QStringList r;
        for (auto& l : lines) r << l.section(QLatin1Char(' '), 1, 4);
        return r;
    };
    // Four indices are reported. The three real rows match and have images from the strip, and
    // none has appeared yet, so ready is 0.
    catalog->setViewport({0, 1, 2, 7});  // 7 lies outside the entries
    catalog->setViewport({0, 1, 2, 7});
    // Raises ready to 1 and so writes the second line. The repeated viewport, the repeated
    // appearance and the empty viewport write none, which leaves two lines from five calls.
    catalog->markAppeared(keyAt(0));
    catalog->markAppeared(keyAt(0));
    catalog->setViewport({});
    EXPECT_EQ(coverage(), (QStringList{QStringLiteral("visible=4 matched=3 available=3 ready=0"),
                                       QStringLiteral("visible=4 matched=3 available=3 ready=1")}));
    EXPECT_TRUE(lines.value(0).contains(QStringLiteral(" elapsedMs=")));
}

TEST_F(WindowCatalogTest, WithoutASinkNoLinesAreWrittenAndNothingBreaks) {
    appWithWindows(501, QStringLiteral("Notes"), 3);
    boot(true, Retention::brief);
    // The sink is empty, so the catalog has to check it before writing a line. The calls below
    // pass through the load, coverage and batch reports.
    begin(*catalog, {}, false, true, /*withReport*/ false);
    settle();
    catalog->setViewport({0, 1});
    catalog->setStripIndices({0, 1});
    runtime.runUntilIdle();
    EXPECT_TRUE(lines.isEmpty());
    // Two rows are visible, and the third image belongs to the row after them, taken as a
    // neighbour. Captures do not depend on the reporting.
    EXPECT_EQ(catalog->images().size(), 3u);
}

}  // namespace
}  // namespace ovinta::test
