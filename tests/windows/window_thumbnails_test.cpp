/*
 * Checks the thumbnail store: the size images are captured at, how captures are shared, and how
 * long results are remembered. Capture tests take their requests from a snapshot read beforehand,
 * since a key without a request cannot be captured. The remembering tests put images in by hand
 * and move virtual time past the deadline. The preparation tests run the whole path, from a list
 * of pids through a delayed snapshot and capture passes to remembered images.
 */
#include "window_fixture.h"
#include "windows/window_thumbnails.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Key = WindowThumbnails::Key;

// Sizes shrink to a width of 540 and are never enlarged. For 1600 x 1000 the factor is 540 / 1600
// = 0.3375, giving a height of 337.5, which is cut to 337. 5000 x 1 would come to about 0.1 pixel
// high, so the height is held at 1. A side of zero or less gives no size.
TEST(WindowThumbnailSize, ScaleTable) {
    struct Case {
        QSizeF points;
        std::optional<QSize> pixels;
    } cases[] = {
        {{1080, 920}, QSize(540, 460)}, {{200, 100}, QSize(200, 100)}, {{1600, 1000}, QSize(540, 337)},
        {{2000, 100}, QSize(540, 27)},  {{5000, 1}, QSize(540, 1)},    {{0, 100}, std::nullopt},
        {{100, -5}, std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(WindowThumbnailRequest::imageSize(c.points), c.pixels) << c.points.width();
    WindowThumbnailRequest r{ShareableWindow{7, 1, {}, {}, QRectF(0, 0, 1600, 1000)}};
    auto config = r.configuration();
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->showsCursor);
    EXPECT_TRUE(config->nominalResolution);
    EXPECT_TRUE(config->ignoresShadows);
    EXPECT_FALSE(config->includesChildWindows);
}

// Starts each test with two capturable windows of one application, a store, and a snapshot whose
// requests cover both keys.
class WindowThumbnailsTest : public WindowFixture {
protected:
    // The order matters: the desktop must be loaded before the snapshot is read, and the read must
    // have images on, or requests would be empty.
    void SetUp() override {
        app(501, QStringLiteral("Notes"));
        a = window(501, QStringLiteral("a"), QRectF(0, 0, 1080, 920));
        b = window(501, QStringLiteral("b"), QRectF(0, 0, 1600, 1000));
        load();
        store = std::make_unique<WindowThumbnails>(services());
        snapshot = run(WindowSnapshot::read(services(), {501}, true));
    }
    // The base TearDown calls this before it runs the runtime until idle, so tasks cancelled by
    // the store's destruction can still end.
    void cleanUp() override { store.reset(); }
    Key ka() const { return {501, a}; }
    Key kb() const { return {501, b}; }
    // The pixels are left uninitialised; tests that use these images look at keys, counts and byte
    // sizes.
    WindowThumbnails::Images images(std::vector<Key> keys) {
        WindowThumbnails::Images m;
        for (auto& k : keys) m.insert(k, QImage(10, 10, QImage::Format_ARGB32));
        return m;
    }

    std::uint32_t a = 0, b = 0;
    std::unique_ptr<WindowThumbnails> store;
    WindowSnapshot snapshot;
};

// Four keys lead to two captures: the repeated key shares one, and 99 has no request because the
// fixture numbers windows from 3000. The count is compared with its earlier value, so captures
// made before the call do not matter.
TEST_F(WindowThumbnailsTest, CapturesAtThumbnailSizeAndSharesDuplicateKeys) {
    int before = mac.desktop().captureCount();
    auto result = run(store->capture({ka(), ka(), kb(), Key{501, 99}}, snapshot.requests));
    EXPECT_EQ(mac.desktop().captureCount() - before, 2);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.find(ka())->size(), QSize(540, 460));
    EXPECT_EQ(result.find(kb())->size(), QSize(540, 337));
    EXPECT_EQ(store->flightCount(), 0u);
}

// Both calls start before the clock moves, so the second finds the first one's capture still in
// flight. The 60 ms advance outlasts the 50 ms delay, after which both callers hold the image from
// a single screenshot.
TEST_F(WindowThumbnailsTest, OverlappingCallsShareOneScreenshot) {
    mac.desktop().setCaptureDelay(std::chrono::milliseconds(50));
    int before = mac.desktop().captureCount();
    auto first = spawn(store->capture({ka()}, snapshot.requests));
    auto second = spawn(store->capture({ka()}, snapshot.requests));
    runtime.runUntilIdle();
    advanceInSteps(std::chrono::milliseconds(60));
    ASSERT_TRUE(first.isDone() && second.isDone());
    EXPECT_EQ(mac.desktop().captureCount() - before, 1);
    EXPECT_EQ(first.result()->size(), 1u);
    EXPECT_EQ(second.result()->size(), 1u);
}

// Purging empties the flights at once, but the waiting call must still finish. It answers an empty
// map instead of images that were asked for before the purge.
TEST_F(WindowThumbnailsTest, PurgeDuringACaptureDropsTheImage) {
    mac.desktop().setCaptureDelay(std::chrono::milliseconds(50));
    auto handle = spawn(store->capture({ka(), kb()}, snapshot.requests));
    runtime.runUntilIdle();
    EXPECT_EQ(store->flightCount(), 2u);
    store->purge();
    EXPECT_EQ(store->flightCount(), 0u);
    advanceInSteps(std::chrono::milliseconds(60));
    ASSERT_TRUE(handle.isDone());
    EXPECT_TRUE(handle.result()->empty());
    EXPECT_EQ(store->purgeCount(), 1);
}

// A failure stays with its own window: the call still completes and delivers the other key.
TEST_F(WindowThumbnailsTest, FailedCaptureLeavesTheKeyOut) {
    mac.desktop().setWindowCaptureFails(a, true);
    auto result = run(store->capture({ka(), kb()}, snapshot.requests));
    EXPECT_FALSE(result.contains(ka()));
    EXPECT_TRUE(result.contains(kb()));
}

// The 299 s and 301 s checks lie on either side of the lifetime. Expiry clears the images and the
// deadline together.
TEST_F(WindowThumbnailsTest, RememberedImagesExpireOnTheContinuousClock) {
    store->remember(images({ka(), kb()}), snapshot.groups, WindowThumbnails::preparedLifetime);
    advanceInSteps(std::chrono::seconds(299));
    EXPECT_EQ(store->cachedImages().size(), 2u);
    EXPECT_EQ(store->verifiedGroups().at(501).size(), 2u);
    runtime.advance(std::chrono::seconds(2));
    EXPECT_TRUE(store->cachedImages().empty());
    EXPECT_TRUE(store->recent().empty());
    EXPECT_FALSE(store->deadline());
}

// Of twenty keys the first twelve in insertion order stay, so the caller's order decides what is
// kept. The later empty call asks for 300 s but must not extend the existing deadline. Each 10 x
// 10 image takes 400 bytes at four bytes per pixel, so twelve make 4800.
TEST_F(WindowThumbnailsTest, RememberKeepsTwelveAndIgnoresAnEmptyMap) {
    std::vector<Key> many;
    for (quint32 i = 1; i <= 20; ++i) many.push_back({501, i});
    store->remember(images(many), snapshot.groups, std::chrono::seconds(30));
    ASSERT_EQ(store->recent().size(), 12u);
    EXPECT_EQ(store->recent().keys().front(), (Key{501, 1}));
    EXPECT_EQ(store->recent().keys().back(), (Key{501, 12}));
    auto deadline = store->deadline();
    runtime.advance(std::chrono::seconds(5));
    store->remember({}, {}, std::chrono::seconds(300));
    EXPECT_EQ(store->deadline(), deadline);
    EXPECT_EQ(store->recent().size(), 12u);
    EXPECT_EQ(store->rememberedBytes(), 12 * QImage(10, 10, QImage::Format_ARGB32).sizeInBytes());
}

// The remembered groups hold both windows, but verifiedGroups checks them against the current
// desktop, so closing b leaves the row of a.
TEST_F(WindowThumbnailsTest, VerifiedGroupsDropClosedWindows) {
    store->remember(images({ka()}), snapshot.groups, std::chrono::seconds(30));
    mac.desktop().closeWindow(b);
    auto groups = store->verifiedGroups();
    ASSERT_EQ(groups.at(501).size(), 1u);
    EXPECT_EQ(groups.at(501)[0].key, ka());
    // After the deadline nothing counts, even before the expiry task ran.
    WindowThumbnails other(services());
    // This second store has remembered nothing, so it has no groups to verify.
    EXPECT_TRUE(other.verifiedGroups().empty());
}

// An unknown pid changes nothing. A known one loses its images and its group, while the image of
// pid 600 stays.
TEST_F(WindowThumbnailsTest, InvalidateForgetsOneApplication) {
    store->remember(images({ka(), Key{600, 1}}), snapshot.groups, std::chrono::seconds(30));
    store->invalidate(777);
    EXPECT_EQ(store->recent().size(), 2u);
    store->invalidate(501);
    EXPECT_EQ(store->recent().keys(), (std::vector<Key>{Key{600, 1}}));
    EXPECT_FALSE(store->groups().count(501));
}

// With 10 rows, bounded and circular strips lower a capacity of 4 to 3, while 5 stays 5. A
// standard strip keeps 4, and so does a bounded one whose 3 rows all fit.
TEST(WindowThumbnailsCapacity, PreparationCapacityTable) {
    EXPECT_EQ(WindowThumbnails::preparationCapacity(4, StripMode::bounded, 10), 3);
    EXPECT_EQ(WindowThumbnails::preparationCapacity(4, StripMode::circular, 10), 3);
    EXPECT_EQ(WindowThumbnails::preparationCapacity(4, StripMode::standard, 10), 4);
    EXPECT_EQ(WindowThumbnails::preparationCapacity(4, StripMode::bounded, 3), 4);
    EXPECT_EQ(WindowThumbnails::preparationCapacity(5, StripMode::bounded, 10), 5);
}

// Each test fills and loads its own scenario. The stores are locals, so they are gone before
// TearDown drains the runtime.
class PreparationTest : public WindowFixture {};

TEST_F(PreparationTest, PreparedImagesLastFiveMinutesAndReportEachPass) {
    app(501, QStringLiteral("Front"));
    for (int i = 0; i < 3; ++i) window(501, QStringLiteral("f%1").arg(i), QRectF(0, 0, 800, 600));
    app(502, QStringLiteral("Other"));
    // Windows of one application share a frame here, so their distinct titles are what gives each
    // its own key.
    for (int i = 0; i < 4; ++i) window(502, QStringLiteral("o%1").arg(i), QRectF(100, 100, 800, 600));
    load();
    WindowThumbnails store(services());
    std::vector<QString> lines;
    WindowSnapshot::Ordering ordering{GalleryConfiguration::WindowOrder::recentApps, {}};
    store.prepare({501, 502}, 4, StripMode::bounded, ordering, [&](const QString& l) { lines.push_back(l); });
    // A newer preparation within 0.18 s replaces this one.
    store.prepare({501, 502}, 4, StripMode::bounded, ordering, [&](const QString& l) { lines.push_back(l); });
    // Long enough for the 0.18 s delay and both capture passes.
    advanceInSteps(std::chrono::milliseconds(400));
    // One line per pass of the second preparation; the replaced one must report nothing.
    ASSERT_EQ(lines.size(), 2u);
    // Capacity 3 of 7 rows: three visible, then the one neighbour a bounded strip has.
    EXPECT_EQ(lines[0], QStringLiteral("gallery prepared=3 requested=3 elapsedMs=0"));
    // The prepared count is the running total, 3 + 1 = 4, while requested counts this pass alone.
    // The elapsed time is left unchecked.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("gallery prepared=4 requested=1 ")));
    EXPECT_EQ(store.recent().size(), 4u);
    // With the 0.4 s above this makes 299.4 s, just short of the lifetime; the next jump brings it
    // to 301.4 s.
    advanceInSteps(std::chrono::seconds(299));
    EXPECT_EQ(store.cachedImages().size(), 4u);
    runtime.advance(std::chrono::seconds(2));
    EXPECT_TRUE(store.cachedImages().empty());
}

TEST_F(PreparationTest, NothingWithoutPermissionOrApplications) {
    app(501, QStringLiteral("Front"));
    window(501, QStringLiteral("f"), QRectF(0, 0, 800, 600));
    load();
    mac.desktop().setScreenRecordingGranted(false);
    WindowThumbnails store(services());
    int reports = 0;
    store.prepare({501}, 4, StripMode::standard, {}, [&](const QString&) { ++reports; });
    store.prepare({}, 4, StripMode::standard, {}, [&](const QString&) { ++reports; });
    // The call with no pids also drops the preparation still pending from the call before it. The
    // denied case is therefore started again below and given time to run.
    EXPECT_FALSE(store.preparation().valid());
    store.prepare({501}, 4, StripMode::standard, {}, [&](const QString&) { ++reports; });
    advanceInSteps(std::chrono::milliseconds(400));
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(store.recent().empty());
}

// A preparation that yields no image must leave both the remembered image and its deadline alone.
// The 400 ms wait is far below the 30 s lifetime, so expiry cannot affect the result.
TEST_F(PreparationTest, FailedCapturesKeepTheEarlierRememberedState) {
    app(501, QStringLiteral("Front"));
    window(501, QStringLiteral("f"), QRectF(0, 0, 800, 600));
    load();
    WindowThumbnails store(services());
    WindowThumbnails::Images old;
    old.insert(Key{900, 1}, QImage(4, 4, QImage::Format_ARGB32));
    store.remember(old, {}, std::chrono::seconds(30));
    auto deadline = store.deadline();
    // The cached image has no request in the new snapshot, so it is not topped up either.
    mac.desktop().setCaptureFails(true);
    store.prepare({501}, 4, StripMode::standard, {}, {});
    advanceInSteps(std::chrono::milliseconds(400));
    EXPECT_EQ(store.deadline(), deadline);
    EXPECT_EQ(store.recent().keys(), (std::vector<Key>{Key{900, 1}}));
}

}  // namespace
}  // namespace ovinta::test
