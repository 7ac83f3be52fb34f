/*
 * Reads the lid angle from HID feature reports, opening the device on the first read and keeping
 * it until close. The device and the choice between fine and coarse reports live in a State shared
 * with the queued jobs, so a waiting job keeps it alive even after the sensor is gone. The waiting
 * forms block on a future and must not be called on the executor itself, where their job could not
 * run.
 */
#include "lid/lid_sensor.h"

#include <array>
#include <cmath>
#include <future>

namespace ovinta {

namespace {

constexpr std::uint32_t fineID = 7, coarseID = 1;

const HidService::Matching& lidMatching() {
    static const HidService::Matching m{
        {QStringLiteral("VendorID"), 1452}, {QStringLiteral("ProductID"), 33028},
        {QStringLiteral("PrimaryUsagePage"), 32}, {QStringLiteral("PrimaryUsage"), 138}};
    return m;
}

// Asks for one feature report and accepts it only with the expected length (5 bytes for the fine
// one, 3 for the coarse) and its own id in byte 0. Bytes 1 and 2 hold the value, low byte first:
// 0x28, 0x23 is 0x2328 = 9000, which is 90.00 degrees in the fine report.
std::optional<double> report(HidDevice& device, std::uint32_t id) {
    std::array<std::uint8_t, 8> buffer{};
    std::size_t length = buffer.size();
    if (device.featureReport(id, buffer.data(), length) != hidSuccess) return std::nullopt;
    if (length != (id == fineID ? 5u : 3u) || buffer[0] != id) return std::nullopt;
    const unsigned raw = buffer[1] | (unsigned(buffer[2]) << 8);
    const double angle = id == fineID ? raw / 100.0 : double(raw);
    // The raw value is unsigned, so only the upper end needs a check.
    if (angle > 180) return std::nullopt;
    return angle;
}

}  // namespace

struct LidSensor::State {
    // Borrowed: the service must outlive the sensor and its queued jobs.
    HidService* hid = nullptr;
    std::shared_ptr<HidDevice> device;
    bool supportsFine = false;

    bool openDevice() {
        if (!hid) return false;
        auto devices = hid->matchingDevices(lidMatching());
        if (devices.empty() || !devices.front()) return false;
        auto candidate = devices.front();
        if (candidate->open() != hidSuccess) return false;
        // Stored only once it is open, so a failed attempt leaves `device` null and the next
        // read() tries again.
        device = std::move(candidate);
        // The fine report counts only when it agrees with the coarse one.
        for (const auto& e : device->elements()) {
            if (e.reportID != fineID || e.logicalMaximum != 36000) continue;
            // Within one degree counts as agreement: 90.40 against 90 passes, 92.10 does not. If
            // either report fails, supportsFine stays false.
            if (auto fine = report(*device, fineID))
                if (auto coarse = report(*device, coarseID)) supportsFine = std::abs(*fine - *coarse) <= 1;
            break;
        }
        return true;
    }

    std::optional<Reading> read() {
        if (!device && !openDevice()) return std::nullopt;
        if (supportsFine) {
            if (auto a = report(*device, fineID)) return Reading{*a, true};
            // Later reads go straight to the coarse report, and this one falls through to it.
            supportsFine = false;
        }
        if (auto a = report(*device, coarseID)) return Reading{*a, false};
        return std::nullopt;
    }

    // The next read() opens the device and probes for the fine report afresh.
    void close() {
        if (device) device->close();
        device.reset();
        supportsFine = false;
    }
};

LidSensor::LidSensor(HidService* hid)
    : state_(std::make_shared<State>()), executor_(std::make_shared<SerialExecutor>(QStringLiteral("lid sensor"))) {
    state_->hid = hid;
}

std::optional<LidSensor::Reading> LidSensor::read() { return state_->read(); }
void LidSensor::close() { state_->close(); }
bool LidSensor::supportsFine() const { return state_->supportsFine; }

std::optional<LidSensor::Reading> LidSensor::readAndWait() {
    std::promise<std::optional<Reading>> answer;
    auto future = answer.get_future();
    // The job refers to `answer` on this stack frame, which get() holds in place until the value
    // is set.
    executor_->enqueue([state = state_, &answer] { answer.set_value(state->read()); });
    return future.get();
}

void LidSensor::closeAndWait() {
    std::promise<void> done;
    auto future = done.get_future();
    executor_->enqueue([state = state_, &done] {
        state->close();
        done.set_value();
    });
    future.get();
}

void LidSensor::readLater(std::function<void(std::optional<Reading>)> done) {
    executor_->enqueue([state = state_, done = std::move(done)] { done(state->read()); });
}

void LidSensor::closeLater() {
    executor_->enqueue([state = state_] { state->close(); });
}

}  // namespace ovinta
