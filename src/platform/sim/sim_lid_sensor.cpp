/*
 * Models the lid as a straight move between two angles and encodes the momentary angle as HID
 * feature reports. No timer runs: the angle is computed from the clock whenever angle() or
 * featureReport() needs it. A reader must call open() first, because a closed device refuses
 * reads. SimHid hands out the device when the requested properties match.
 */
#include "platform/sim/sim_lid_sensor.h"

#include "runtime/main_executor.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

SimLidSensor::SimLidSensor(double angle) : from_(angle), to_(angle) {}

void SimLidSensor::setAngle(double degrees) {
    std::lock_guard lock(mutex_);
    from_ = to_ = degrees;
    // A zero length marks the lid as at rest, so angleLocked() answers to_ without looking at the
    // clock.
    moveLength_ = {};
}

void SimLidSensor::moveTo(double degrees, Duration over) {
    std::lock_guard lock(mutex_);
    // Must come before the other fields change, since it is computed from them. A move that
    // interrupts another thus starts at the angle reached so far.
    from_ = angleLocked();
    to_ = degrees;
    moveStart_ = mainExecutor().now();
    moveLength_ = std::max(over, Duration::zero());
}

double SimLidSensor::angle() const {
    std::lock_guard lock(mutex_);
    return angleLocked();
}

// The caller holds mutex_; calling angle() instead would lock it twice. From 110 to 10 over 2 s,
// after 0.5 s t is 0.25 and the angle 85; past the end t stays at 1. The early return also keeps a
// zero length out of the division.
double SimLidSensor::angleLocked() const {
    if (moveLength_ <= Duration::zero()) return to_;
    const double t = std::clamp(std::chrono::duration<double>(mainExecutor().now() - moveStart_) /
                                    std::chrono::duration<double>(moveLength_), 0.0, 1.0);
    return from_ + (to_ - from_) * t;
}

void SimLidSensor::setFineReport(bool on) {
    std::lock_guard lock(mutex_);
    fine_ = on;
}
void SimLidSensor::setCoarseOffset(double degrees) {
    std::lock_guard lock(mutex_);
    offset_ = degrees;
}
void SimLidSensor::setOpenFails(bool fails) {
    std::lock_guard lock(mutex_);
    openFails_ = fails;
}
void SimLidSensor::failRead(int nth) {
    std::lock_guard lock(mutex_);
    failIn_ = std::max(nth, 0);
}
void SimLidSensor::setFineStops(bool stops) {
    std::lock_guard lock(mutex_);
    fineStops_ = stops;
}
void SimLidSensor::setRawReport(std::uint32_t reportID, std::optional<std::vector<std::uint8_t>> bytes) {
    std::lock_guard lock(mutex_);
    (reportID == 7 ? raw7_ : raw1_) = std::move(bytes);
}
SimLidSensor::Counters SimLidSensor::counters() const {
    std::lock_guard lock(mutex_);
    return counters_;
}
bool SimLidSensor::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

HidReturn SimLidSensor::open() {
    std::lock_guard lock(mutex_);
    if (openFails_) return hidNotResponding;
    open_ = true;
    ++counters_.opens;
    return hidSuccess;
}

HidReturn SimLidSensor::close() {
    std::lock_guard lock(mutex_);
    if (!open_) return hidNotOpen;
    open_ = false;
    ++counters_.closes;
    return hidSuccess;
}

std::vector<HidElement> SimLidSensor::elements() const {
    std::lock_guard lock(mutex_);
    std::vector<HidElement> result{{1, 360}};
    // Depends on fine_ alone: after setFineStops(true) the element is still listed while its reads
    // fail.
    if (fine_) result.push_back({7, 36000});
    return result;
}

// On entry length is the buffer's capacity, on success the number of bytes written; a failure
// leaves both buffer and length alone.
HidReturn SimLidSensor::featureReport(std::uint32_t reportID, std::uint8_t* buffer, std::size_t& length) {
    std::lock_guard lock(mutex_);
    ++counters_.reads;
    if (!open_) return hidNotOpen;
    // After failRead(2) the next read lowers the count to 1 and goes on, and the one after reaches
    // 0 and fails. Reads of a closed device return earlier and do not count down.
    if (failIn_ > 0 && --failIn_ == 0) return hidError;
    std::vector<std::uint8_t> bytes;
    if (reportID == 7) {
        if (!fine_ || fineStops_) return hidError;
        if (raw7_) {
            bytes = *raw7_;
        } else {
            // Low byte first after the report ID: 90.5 degrees becomes 9050, or 0x235A, sent as 7,
            // 0x5A, 0x23, 0, 0. The upper clamp is the largest angle whose hundredths fit in 16
            // bits.
            const auto raw = static_cast<std::uint16_t>(std::lround(std::clamp(angleLocked(), 0.0, 655.35) * 100));
            bytes = {7, std::uint8_t(raw & 0xFF), std::uint8_t(raw >> 8), 0, 0};
        }
    } else if (reportID == 1) {
        if (raw1_) {
            bytes = *raw1_;
        } else {
            const auto raw = static_cast<std::uint16_t>(std::lround(std::clamp(angleLocked() + offset_, 0.0, 65535.0)));
            bytes = {1, std::uint8_t(raw & 0xFF), std::uint8_t(raw >> 8)};
        }
    } else {
        return hidError;
    }
    if (bytes.size() > length) return hidError;
    std::copy(bytes.begin(), bytes.end(), buffer);
    length = bytes.size();
    return hidSuccess;
}

const HidService::Matching& SimLidSensor::matching() {
    static const HidService::Matching m{
        {QStringLiteral("VendorID"), 0x05AC}, {QStringLiteral("ProductID"), 0x8104},
        {QStringLiteral("PrimaryUsagePage"), 0x20}, {QStringLiteral("PrimaryUsage"), 0x8A}};
    return m;
}

void SimHid::setLid(std::shared_ptr<SimLidSensor> lid) {
    std::lock_guard lock(mutex_);
    lid_ = std::move(lid);
}

SimLidSensor* SimHid::lid() const {
    std::lock_guard lock(mutex_);
    return lid_.get();
}

std::vector<std::shared_ptr<HidDevice>> SimHid::matchingDevices(const Matching& matching) {
    std::lock_guard lock(mutex_);
    if (!lid_) return {};
    const auto& own = SimLidSensor::matching();
    // Each requested property must be present with an equal value; the request may name fewer than
    // the sensor has, and an empty one matches.
    for (auto& [key, value] : matching) {
        auto it = own.find(key);
        if (it == own.end() || it->second != value) return {};
    }
    return {lid_};
}

}  // namespace ovinta
