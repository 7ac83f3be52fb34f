// The lid feed's polling thread on virtual time: its rates, its back-off, its mailbox with a
// single pending wake, and cancellation. Also run under ThreadSanitizer.
#include "lid/lid_feed.h"
#include "platform/sim/sim_lid_sensor.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <semaphore>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// The wake handlers run when the test drives the runtime, not on the polling thread, so wakes and
// taken need no lock. The handlers capture this, so the destructor stops the loop before the
// members go.
struct LidFeedTest : test::RuntimeTest {
    std::shared_ptr<SimLidSensor> lid = std::make_shared<SimLidSensor>(60);
    SimHid hid;
    std::shared_ptr<LidSensor> sensor = std::make_shared<LidSensor>(&hid);
    std::shared_ptr<LidFeed> feed = std::make_shared<LidFeed>();
    std::vector<LidFeed::Sample> taken;
    int wakes = 0;
    std::jthread loop;

    LidFeedTest() { hid.setLid(lid); }
    ~LidFeedTest() override { stop(); }

    void start() {
        loop = feed->poll(sensor, [this] {
            ++wakes;
            if (auto s = feed->take()) taken.push_back(*s);
        });
        runtime.runUntilIdle();
    }
    void stop() {
        if (!loop.joinable()) return;
        loop.request_stop();
        loop.join();
        // Runs a wake that was still queued when the thread ended, so it cannot turn up in a later
        // start or after the fixture is gone.
        runtime.runUntilIdle();
    }
    // Moves time in steps of 1 ms, so every read happens at its own deadline.
    void step(Duration total) {
        for (Duration d{}; d < total; d += 1ms) runtime.advance(1ms);
    }
    // The gaps between the samples taken from index `from` on, in milliseconds.
    std::vector<double> gaps(std::size_t from = 0) const {
        std::vector<double> result;
        for (std::size_t i = from + 1; i < taken.size(); ++i) result.push_back(milliseconds(taken[i].at - taken[i - 1].at));
        return result;
    }
    // Gives the size of the list when no sample is late enough, and gaps() then returns an empty
    // list.
    std::size_t firstAfter(Instant t) const {
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (taken[i].at >= t) return i;
        return taken.size();
    }
};

std::vector<double> repeated(double ms, std::size_t n) { return std::vector<double>(n, ms); }

TEST_F(LidFeedTest, AStillLidNearTheStartPollsEvery32MsAndAMovePolls9MsFor300Ms) {
    const Instant t0 = runtime.now();
    start();
    // The fast rate holds while less than 300 ms have passed since the move. After 33 gaps that is
    // 297 ms, so a 34th follows and ends at 306; then come five gaps of 32.
    step(306ms + 32ms * 5);
    ASSERT_EQ(taken.front().at, t0);
    EXPECT_EQ(gaps(), [] {
        auto g = repeated(9, 34);  // 0 … 306 ms: the first reading counts as a move
        for (int i = 0; i < 5; ++i) g.push_back(32);
        return g;
    }());
    lid->setAngle(60.2);
    const Instant moved = runtime.now();
    step(400ms);
    // The list starts at the sample taken at the very moment of the change, still with the old
    // angle. The gaps are 32 + 306 + 32 = 370 ms, which makes 36 within the 400. If there were
    // fewer, resize would add zeros and the comparison would fail.
    auto after = gaps(firstAfter(moved));
    after.resize(36);
    auto expected = repeated(9, 34);
    expected.insert(expected.begin(), 32);  // the read that saw the move
    expected.push_back(32);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(taken.back().reading->angle, 60.2);
}

TEST_F(LidFeedTest, FarAboveTheStartPolls85MsAndTheBandFollowsTheStart) {
    struct Case { double angle; double start; double gap; };
    // The 32 ms band reaches up to and including 18 degrees above the start: 78 + 18 = 96 and 60 +
    // 18 = 78. One degree more gives 85 ms.
    for (const Case c : {Case{97, 78, 85}, Case{96, 78, 32}, Case{78, 60, 32}, Case{79, 60, 85}}) {
        lid->setAngle(c.angle);
        feed->setStart(c.start);
        taken.clear();
        start();
        step(600ms);
        stop();
        const auto g = gaps();
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.back(), c.gap) << c.angle << " with start " << c.start;
        feed = std::make_shared<LidFeed>();
    }
}

TEST_F(LidFeedTest, FailedReadsCloseAndBackOffByASecondMoreUntilAGoodRead) {
    lid->setFineReport(false);
    lid->setRawReport(1, std::vector<std::uint8_t>{});
    start();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FALSE(taken.back().reading);
    for (int miss = 1; miss <= 3; ++miss) {
        EXPECT_EQ(lid->counters().closes, miss) << "closed before the sleep";
        EXPECT_FALSE(lid->isOpen());
        // Stopping 1 ms short of the deadline pins the wait from both sides: 1, 2 and 3 seconds
        // after the first three misses.
        runtime.advance(std::chrono::seconds(miss) - 1ms);
        EXPECT_EQ(taken.size(), std::size_t(miss)) << miss;
        if (miss == 3) lid->setRawReport(1, std::nullopt);
        runtime.advance(1ms);
        ASSERT_EQ(taken.size(), std::size_t(miss + 1)) << miss;
    }
    // The fourth read is good: the next failure waits one second again.
    EXPECT_EQ(taken.back().reading, (LidSensor::Reading{60, false}));
    lid->setRawReport(1, std::vector<std::uint8_t>{});
    // The good read is followed by another after 9 ms. The wait of one second after that failure
    // shows that the count of misses started over, as a fourth miss in a row would wait four.
    step(9ms);
    EXPECT_FALSE(taken.back().reading);
    const std::size_t failed = taken.size();
    runtime.advance(999ms);
    EXPECT_EQ(taken.size(), failed);
    runtime.advance(1ms);
    EXPECT_EQ(taken.size(), failed + 1);
}

TEST_F(LidFeedTest, TheBackOffStopsGrowingAtTenSeconds) {
    lid->setOpenFails(true);
    start();
    // The first ten misses wait 1 to 10 seconds, which makes eleven samples with the one at the
    // start. The eleventh miss waits 10 seconds again, not 11.
    for (int miss = 1; miss <= 10; ++miss) runtime.advance(std::chrono::seconds(miss));
    ASSERT_EQ(taken.size(), 11u);
    runtime.advance(10s - 1ms);
    EXPECT_EQ(taken.size(), 11u);
    runtime.advance(1ms);
    EXPECT_EQ(taken.size(), 12u);
}

TEST_F(LidFeedTest, TenPublishesQueueOneWakeThatFindsTheTenth) {
    // Nothing runs the queue before the join, so all ten readings are published while the first
    // wake is still pending, and each replaces the one before.
    std::thread publisher([this] {
        for (int i = 1; i <= 10; ++i)
            feed->publish({LidSensor::Reading{double(i), true}, runtime.now()}, [this] {
                ++wakes;
                if (auto s = feed->take()) taken.push_back(*s);
            });
    });
    publisher.join();
    runtime.runUntilIdle();
    EXPECT_EQ(wakes, 1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().reading->angle, 10);
    EXPECT_EQ(feed->take(), std::nullopt);
}

TEST_F(LidFeedTest, CancelledInASleepPublishesNothingMore) {
    start();
    ASSERT_EQ(wakes, 1);
    // Virtual time stands still here, so the join can return only because the stop request ends
    // the sleep.
    stop();
    runtime.advance(1s);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(feed->take(), std::nullopt);
}

// A device whose reads wait at a gate, so a test can cancel while one is under way.
class GatedLid final : public HidDevice {
public:
    explicit GatedLid(SimLidSensor& lid) : lid_(lid) {}
    HidReturn open() override { return lid_.open(); }
    HidReturn close() override { return lid_.close(); }
    std::vector<HidElement> elements() const override { return {}; }
    HidReturn featureReport(std::uint32_t id, std::uint8_t* buffer, std::size_t& length) override {
        // Tells the test that the read has begun, then blocks until the test opens the gate. One
        // release lets a single report through; a read that asked for another would keep the join
        // waiting.
        entered.release();
        gate.acquire();
        return lid_.featureReport(id, buffer, length);
    }
    std::binary_semaphore entered{0}, gate{0};

private:
    SimLidSensor& lid_;
};

class GatedHid final : public HidService {
public:
    explicit GatedHid(std::shared_ptr<GatedLid> d) : device(std::move(d)) {}
    std::vector<std::shared_ptr<HidDevice>> matchingDevices(const Matching&) override { return {device}; }
    std::shared_ptr<GatedLid> device;
};

TEST_F(LidFeedTest, CancelledInAReadDropsTheReading) {
    GatedHid gated(std::make_shared<GatedLid>(*lid));
    sensor = std::make_shared<LidSensor>(&gated);
    loop = feed->poll(sensor, [this] { ++wakes; });
    // The order puts the cancellation inside the read: wait until it has begun, request the stop,
    // and only then let it finish.
    gated.device->entered.acquire();
    loop.request_stop();
    gated.device->gate.release();
    loop.join();
    runtime.runUntilIdle();
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(feed->take(), std::nullopt);
}

}  // namespace
}  // namespace ovinta
