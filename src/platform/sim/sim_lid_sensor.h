#pragma once
// The simulated MacBook's lid-angle sensor: a HID device with the fine report 7 (hundredths of a
// degree) and the coarse report 1 (whole degrees). The angle is set at once or moved over a
// duration on the main executor's continuous clock; faults come on demand. Thread-safe: the program reads it from
// its sensor actor while the simulated desktop moves the lid.
#include "platform/hid_service.h"
#include "runtime/clock.h"

#include <mutex>
#include <optional>

namespace ovinta {

class SimLidSensor final : public HidDevice {
public:
    struct Counters {
        int opens = 0;   // successful opens
        int closes = 0;
        int reads = 0;   // feature-report reads, failed ones included
        bool operator==(const Counters&) const = default;
    };

    explicit SimLidSensor(double angle = 110);

    // --- The lid ---
    void setAngle(double degrees);
    // From the angle now to `degrees`, linearly over `over`.
    void moveTo(double degrees, Duration over);
    double angle() const;

    // --- The device ---
    void setFineReport(bool on);      // off: the device has no fine-report element
    void setCoarseOffset(double degrees);  // the coarse report reads the angle plus this
    void setOpenFails(bool fails);
    void failRead(int nth);           // the nth feature-report read from now fails (1: the next)
    void setFineStops(bool stops);    // report 7 fails from now on
    // A raw report as it stands, replacing the angle's (none: the angle's again).
    void setRawReport(std::uint32_t reportID, std::optional<std::vector<std::uint8_t>> bytes);
    Counters counters() const;
    bool isOpen() const;

    HidReturn open() override;
    HidReturn close() override;
    std::vector<HidElement> elements() const override;
    HidReturn featureReport(std::uint32_t reportID, std::uint8_t* buffer, std::size_t& length) override;

    static const HidService::Matching& matching();

private:
    double angleLocked() const;

    mutable std::mutex mutex_;
    double from_ = 0, to_ = 0;
    Instant moveStart_{};
    Duration moveLength_{};
    bool fine_ = true;
    double offset_ = 0;
    bool openFails_ = false;
    int failIn_ = 0;
    bool fineStops_ = false;
    std::optional<std::vector<std::uint8_t>> raw1_, raw7_;
    bool open_ = false;
    Counters counters_;
};

// The HID manager of the simulated Mac: the lid sensor when the desktop has one.
class SimHid final : public HidService {
public:
    void setLid(std::shared_ptr<SimLidSensor> lid);
    SimLidSensor* lid() const;
    std::vector<std::shared_ptr<HidDevice>> matchingDevices(const Matching& matching) override;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<SimLidSensor> lid_;
};

}  // namespace ovinta
