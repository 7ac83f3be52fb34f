// The capture schedule's rules on plain values: which keys come next, when publishing waits, the
// coverage counts, and how strip and expanded reports replace each other.
#include "windows/capture_schedule.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Key = CaptureSchedule::Key;

// Entry i has key (1, 100 + i) unless listed in `keyless`.
std::vector<GalleryEntry> entries(int count, std::set<int> keyless = {}) {
    // The row's position, its number and its key all follow from i. A keyless entry keeps its
    // place, so the indices after it do not shift.
    std::vector<GalleryEntry> list;
    for (int i = 0; i < count; ++i) {
        GalleryEntry e;
        e.appIndex = 0;
        e.number = i;
        if (!keyless.count(i)) e.key = Key{1, quint32(100 + i)};
        list.push_back(e);
    }
    return list;
}
// Must use the same formula as entries(), since this key is what ties rows, requests and images
// together in the tests.
Key k(int i) { return Key{1, quint32(100 + i)}; }

CaptureSchedule::Requests requests(std::initializer_list<int> indices) {
    CaptureSchedule::Requests r;
    for (int i : indices) {
        ShareableWindow w;
        w.windowID = quint32(100 + i);
        r.insert(k(i), WindowThumbnailRequest{w});
    }
    return r;
}
CaptureSchedule::Images images(std::initializer_list<int> indices) {
    CaptureSchedule::Images m;
    // The rules look at which keys have an image, never at the pixels, so a tiny uninitialised
    // image will do.
    for (int i : indices) m.insert(k(i), QImage(4, 4, QImage::Format_ARGB32));
    return m;
}
std::vector<Key> keys(std::initializer_list<int> indices) {
    std::vector<Key> r;
    for (int i : indices) r.push_back(k(i));
    return r;
}

// Of 3, -1, 2, 0, 9, 3 the schedule drops -1 and 9 as outside the four entries and 2 as keyless.
// The order is kept and 3 appears twice, so a caller that needs distinct keys has to remove
// repeats itself.
TEST(CaptureSchedule, KeysSkipOutsideIndicesAndKeylessEntriesAndRepeatRepeatedOnes) {
    auto list = entries(4, {2});
    EXPECT_EQ(CaptureSchedule::keys(list, {3, -1, 2, 0, 9, 3}), keys({3, 0, 3}));
}

// A batch comes from one stage: missing visible rows, else missing neighbours, else visible rows
// to refresh. In the second case rows 2 and 6 are pending neighbours and 3 and 5 could be
// refreshed, yet the batch is row 4 alone. The order of the pending requests does not decide: 1,
// 2, 8, 9 gives 8 and then 2.
TEST(CaptureSchedule, NextBatchOrder) {
    // With twelve entries the last index is 11, which is the row before row 0 in a circular strip.
    const auto twelve = entries(12);
    struct Case {
        const char* name;
        std::vector<int> visible;
        bool expanded;
        CaptureSchedule::Requests pending;
        CaptureSchedule::Images shown;
        StripMode mode;
        std::vector<Key> batch;
    } cases[] = {
        {"missing visible rows first, at most eight", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true,
         requests({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {}, StripMode::circular, keys({0, 1, 2, 3, 4, 5, 6, 7})},
        {"missing before cached refreshes", {3, 4, 5}, false, requests({3, 4, 5, 6, 2}), images({3, 5}),
         StripMode::circular, keys({4})},
        {"then the row after and the row before", {3, 4, 5, 6, 7}, false, requests({1, 2, 8, 9}), {},
         StripMode::circular, keys({8, 2})},
        {"a neighbour with an image is not taken", {3, 4, 5, 6, 7}, false, requests({2, 8}), images({8}),
         StripMode::circular, keys({2})},
        {"bounded strip at the start: only the row after", {0, 1, 2, 3, 4}, false, requests({5, 11}), {},
         StripMode::bounded, keys({5})},
        {"circular strip at the start wraps to the last row", {0, 1, 2, 3, 4}, false, requests({5, 11}), {},
         StripMode::circular, keys({5, 11})},
        {"expanded grids take no neighbours", {3, 4, 5, 6, 7}, true, requests({2, 8}), {}, StripMode::circular, {}},
        {"then visible rows that show a cached image", {3, 4, 5, 6, 7}, false, requests({4, 6}),
         images({3, 4, 5, 6, 7}), StripMode::circular, keys({4, 6})},
        {"nothing pending for the visible rows or neighbours", {3, 4}, false, requests({0, 11}), {},
         StripMode::circular, {}},
        {"nothing visible", {}, false, requests({0, 1}), {}, StripMode::circular, {}},
    };
    for (auto& c : cases) {
        CaptureSchedule s;
        // The fields are set directly, because setStrip() would also turn the expanded state off.
        s.visible = c.visible;
        s.expanded = c.expanded;
        EXPECT_EQ(s.nextBatch(twelve, c.pending, c.shown, c.mode), c.batch) << c.name;
    }
}

// Row 5 is visible but has no key, so it can never be captured and must not hold anything back.
// Row 2 decides each case. Once its request is gone, even through a failure, publishing goes
// ahead; otherwise one bad window would withhold the other images for good.
TEST(CaptureSchedule, PublishingWaitsOnlyForVisibleRowsThatShowNothingAndAreStillPending) {
    const auto list = entries(6, {5});
    CaptureSchedule s;
    s.setStrip({0, 1, 2, 5});
    struct Case {
        const char* name;
        CaptureSchedule::Images shown, fresh;
        CaptureSchedule::Requests pending;
        bool holds;
    } cases[] = {
        {"a visible row still pending", {}, images({0, 1}), requests({2}), true},
        {"its capture was attempted and failed", {}, images({0, 1}), {}, false},
        {"it shows a cached image", images({2}), images({0, 1}), requests({2}), false},
        {"it was captured", {}, images({0, 1, 2}), requests({2}), false},
        {"only rows outside the visible run are pending", {}, images({0, 1, 2}), requests({3, 4}), false},
    };
    for (auto& c : cases) EXPECT_EQ(s.holdsPublish(list, c.shown, c.fresh, c.pending), c.holds) << c.name;
}

TEST(CaptureSchedule, ExpandedTilesReplaceTheStripRunAndKeepTheirOrder) {
    CaptureSchedule s;
    s.setStrip({4, 5, 6});
    // The first tile switches to the expanded state and drops the strip's run. Later tiles add to
    // the list: 9, then 2, then 9 again gives 2, 9.
    s.setTile(9, true);
    EXPECT_TRUE(s.expanded);
    EXPECT_EQ(s.visible, (std::vector<int>{9}));  // the strip's run is dropped
    s.setTile(2, true);
    s.setTile(9, true);  // appears again: moves to the end
    EXPECT_EQ(s.visible, (std::vector<int>{2, 9}));
    s.setTile(2, false);
    EXPECT_EQ(s.visible, (std::vector<int>{9}));
    s.setStrip({1, 2});
    EXPECT_FALSE(s.expanded);
    EXPECT_EQ(s.visible, (std::vector<int>{1, 2}));
}

TEST(CaptureSchedule, CoverageCountsDistinctKeysOnScreen) {
    const auto list = entries(5, {4});
    CaptureSchedule s;
    // Five indices are reported, so visible is 5. Row 1 counts once, row 4 has no key and row 8
    // does not exist, which leaves two matched. Of those, row 0 has an image and row 1 has
    // appeared, so available and ready are each 1, for different rows.
    s.viewport = {0, 1, 1, 4, 8};
    EXPECT_TRUE(s.markAppeared(k(1)));
    // A repeat returns false, which tells the caller that the counts did not change.
    EXPECT_FALSE(s.markAppeared(k(1)));
    s.markAppeared(k(3));  // not on screen
    auto c = s.coverage(list, images({0, 3}));
    EXPECT_EQ(c, (CaptureSchedule::Coverage{5, 2, 1, 1}));
    EXPECT_EQ(c.text(), QStringLiteral("visible=5 matched=2 available=1 ready=1"));
}

}  // namespace
}  // namespace ovinta
