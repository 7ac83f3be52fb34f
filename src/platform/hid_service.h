#pragma once
// HID devices as IOKit's HID manager offers them: devices found by a matching dictionary, opened
// and closed, their report elements and their feature reports. The calls are synchronous and may
// be made from any thread; one device is used by one thread at a time.
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ovinta {

// IOReturn: 0 is success.
using HidReturn = std::int32_t;
inline constexpr HidReturn hidSuccess = 0;
inline constexpr HidReturn hidError = static_cast<HidReturn>(0xE00002BC);        // kIOReturnError
inline constexpr HidReturn hidNotOpen = static_cast<HidReturn>(0xE00002CD);      // kIOReturnNotOpen
inline constexpr HidReturn hidNotResponding = static_cast<HidReturn>(0xE00002ED);  // kIOReturnNotResponding

struct HidElement {
    std::uint32_t reportID = 0;
    std::int64_t logicalMaximum = 0;
    bool operator==(const HidElement&) const = default;
};

class HidDevice {
public:
    virtual ~HidDevice() = default;
    virtual HidReturn open() = 0;
    virtual HidReturn close() = 0;
    virtual std::vector<HidElement> elements() const = 0;
    // Reads one feature report into `buffer` (room for `length` bytes); `length` becomes the
    // number of bytes the device returned.
    virtual HidReturn featureReport(std::uint32_t reportID, std::uint8_t* buffer, std::size_t& length) = 0;
};

class HidService {
public:
    // Keys such as "VendorID" and "PrimaryUsage" with the numbers a device must have.
    using Matching = std::map<QString, std::int64_t>;
    virtual ~HidService() = default;
    // The devices that match every key, in the system's order; empty when none does.
    virtual std::vector<std::shared_ptr<HidDevice>> matchingDevices(const Matching& matching) = 0;
};

}  // namespace ovinta
