// The lid sensor's reports: lengths, IDs, range, the fine report's agreement and its fallback.
#include "lid/lid_sensor.h"
#include "platform/sim/sim_lid_sensor.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Reading = LidSensor::Reading;
using Bytes = std::vector<std::uint8_t>;

// Byte 0 is the ID and bytes 1 and 2 hold the raw value, low byte first: 4530 is 0x11B2, so B2
// comes before 11. Cutting the padded bytes to length makes the short reports.
Bytes report(std::uint8_t id, unsigned raw, std::size_t length) {
    Bytes b{id, std::uint8_t(raw & 0xFF), std::uint8_t(raw >> 8), 0, 0, 0, 0, 0};
    b.resize(length);
    return b;
}

// The sensor is given the address of hid, so hid has to be declared before it and is destroyed
// after it.
struct LidSensorTest : test::RuntimeTest {
    std::shared_ptr<SimLidSensor> lid = std::make_shared<SimLidSensor>(45);
    SimHid hid;
    LidSensor sensor{&hid};
    LidSensorTest() { hid.setLid(lid); }
};

TEST_F(LidSensorTest, FineReportsCountOnlyWhenWellFormedAndInRange) {
    struct Case {
        const char* name;
        double angle;
        std::optional<Bytes> fine;
        std::optional<Reading> expected;
    };
    const Case cases[] = {
        {"hundredths", 45.3, report(7, 4530, 5), Reading{45.3, true}},
        {"length 4", 45, report(7, 4500, 4), Reading{45, false}},
        {"other id", 45, report(1, 4500, 5), Reading{45, false}},
        {"180.01", 180, report(7, 18001, 5), Reading{180, false}},
        {"180", 180, report(7, 18000, 5), Reading{180, true}},
    };
    for (const auto& c : cases) {
        // A refused fine report keeps the sensor on coarse readings until it is closed, so without
        // this one case would decide the next.
        sensor.close();
        lid->setAngle(c.angle);
        lid->setRawReport(7, c.fine);
        EXPECT_EQ(sensor.read(), c.expected) << c.name;
    }
}

TEST_F(LidSensorTest, CoarseReportsNeedThreeBytesTheirIdAndAtMost180) {
    lid->setFineReport(false);
    struct Case {
        const char* name;
        Bytes coarse;
        std::optional<Reading> expected;
    };
    const Case cases[] = {
        {"degrees", report(1, 47, 3), Reading{47, false}},
        {"length 2", report(1, 47, 2), std::nullopt},
        {"181", report(1, 181, 3), std::nullopt},
        {"180", report(1, 180, 3), Reading{180, false}},
        {"other id", report(7, 47, 3), std::nullopt},
    };
    for (const auto& c : cases) {
        lid->setRawReport(1, c.coarse);
        EXPECT_EQ(sensor.read(), c.expected) << c.name;
    }
    // Clearing the raw report gives the simulated lid's own angle back, so the last read below can
    // succeed with 45 on the same open device.
    lid->setRawReport(1, std::nullopt);
    lid->failRead(1);
    EXPECT_EQ(sensor.read(), std::nullopt) << "an error status";
    EXPECT_TRUE(lid->isOpen()) << "a failed read leaves the device open";
    EXPECT_EQ(sensor.read(), (Reading{45, false}));
}

TEST_F(LidSensorTest, FineReadingsNeedTheCoarseOneToAgreeWithinADegree) {
    lid->setAngle(45.3);
    // 47 is 1.7 away from the fine 45.3, so the coarse value wins; 46 further down is only 0.7
    // away, and the fine one is used.
    lid->setCoarseOffset(1.7);  // coarse 47
    EXPECT_EQ(sensor.read(), (Reading{47, false}));
    EXPECT_FALSE(sensor.supportsFine());
    sensor.close();
    lid->setCoarseOffset(0.7);  // coarse 46
    EXPECT_EQ(sensor.read(), (Reading{45.3, true}));
}

TEST_F(LidSensorTest, AFineFailureFallsBackToCoarseUntilReopened) {
    lid->setAngle(60.25);
    EXPECT_EQ(sensor.read(), (Reading{60.25, true}));
    lid->setFineStops(true);
    EXPECT_EQ(sensor.read(), (Reading{60, false}));
    // Fine reports work again, yet the sensor stays with coarse ones because it has not been
    // closed since the failure.
    lid->setFineStops(false);
    EXPECT_EQ(sensor.read(), (Reading{60, false}));
    sensor.close();
    EXPECT_FALSE(lid->isOpen());
    EXPECT_EQ(sensor.read(), (Reading{60.25, true}));
    // One open for the first read and one after close: falling back to coarse did not reopen the
    // device.
    EXPECT_EQ(lid->counters().opens, 2);
}

TEST_F(LidSensorTest, NoDeviceOrAFailedOpenGivesNone) {
    lid->setOpenFails(true);
    EXPECT_EQ(sensor.read(), std::nullopt);
    lid->setOpenFails(false);
    EXPECT_EQ(sensor.read(), (Reading{45, true}));
    sensor.close();
    hid.setLid(nullptr);
    EXPECT_EQ(sensor.read(), std::nullopt);
    EXPECT_EQ(LidSensor(nullptr).read(), std::nullopt);
}

TEST_F(LidSensorTest, TheSimulatedLidMovesOnTheContinuousClock) {
    lid->moveTo(5, std::chrono::milliseconds(1000));
    // Half of the time covers half of the way from 45 to 5: 45 - 20 = 25. Time past the end leaves
    // the lid at 5.
    runtime.advance(std::chrono::milliseconds(500));
    EXPECT_DOUBLE_EQ(lid->angle(), 25);
    runtime.advance(std::chrono::seconds(2));
    EXPECT_DOUBLE_EQ(lid->angle(), 5);
}

}  // namespace
}  // namespace ovinta
