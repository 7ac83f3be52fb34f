#pragma once
// The two clocks of the program. Every duration, deadline and "ms" figure uses the continuous
// clock (it counts through sleep); time stamps use the UTC wall clock. Both are injected so tests
// run on virtual time.
#include <QDateTime>

#include <chrono>
#include <atomic>
#include <cstdint>

namespace ovinta {

using Duration = std::chrono::nanoseconds;

// Tag type that gives continuous instants their own chrono type, so they never mix with
// system_clock or steady_clock values by accident.
struct ContinuousTime {
    using duration = Duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ContinuousTime, duration>;
    static constexpr bool is_steady = true;
};
using Instant = ContinuousTime::time_point;

// Milliseconds as a double, the unit of every "ms" figure the program reports.
inline double milliseconds(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Truncated toward zero like duration_cast, but a count beyond the nanoseconds' range gives the
// longest duration of that sign, and NaN gives none (checkedCast).
Duration fromSeconds(double s);
Duration fromMilliseconds(double ms);

class ContinuousClock {
public:
    virtual ~ContinuousClock() = default;
    virtual Instant now() const = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    // Always in UTC.
    virtual QDateTime now() const = 0;
};

// CLOCK_BOOTTIME: keeps counting while the machine sleeps.
class HostContinuousClock final : public ContinuousClock {
public:
    Instant now() const override;
};

class HostWallClock final : public WallClock {
public:
    QDateTime now() const override;
};

// A continuous clock that moves only when told to. Thread-safe to read.
class VirtualClock final : public ContinuousClock {
public:
    explicit VirtualClock(Instant start = Instant(std::chrono::hours(1)));
    Instant now() const override;
    void set(Instant t);

private:
    std::atomic<Duration::rep> ticks_;
};

// A wall clock that follows a virtual continuous clock from a fixed UTC origin.
class VirtualWallClock final : public WallClock {
public:
    VirtualWallClock(const VirtualClock& clock, QDateTime origin);
    QDateTime now() const override;

private:
    const VirtualClock& clock_;
    Instant base_;
    QDateTime origin_;
};

}  // namespace ovinta
