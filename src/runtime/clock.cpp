/*
 * Turns the host's clocks, or a tick count set by hand, into instants and UTC stamps; a
 * VirtualWallClock reads its VirtualClock by reference, so that clock must outlive it.
 */
#include "runtime/clock.h"

#include "runtime/checked_cast.h"

#include <ctime>

namespace ovinta {

// Scaled as a double before the range check: 1e10 seconds become 1e19 ns, which saturates.
Duration fromSeconds(double s) { return Duration(checkedCast<Duration::rep>(s * 1e9)); }
Duration fromMilliseconds(double ms) { return Duration(checkedCast<Duration::rep>(ms * 1e6)); }

Instant HostContinuousClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return Instant(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

QDateTime HostWallClock::now() const { return QDateTime::currentDateTimeUtc(); }

VirtualClock::VirtualClock(Instant start) : ticks_(start.time_since_epoch().count()) {}

Instant VirtualClock::now() const { return Instant(Duration(ticks_.load(std::memory_order_acquire))); }

void VirtualClock::set(Instant t) { ticks_.store(t.time_since_epoch().count(), std::memory_order_release); }

VirtualWallClock::VirtualWallClock(const VirtualClock& clock, QDateTime origin)
    : clock_(clock), base_(clock.now()), origin_(origin.toUTC()) {}

QDateTime VirtualWallClock::now() const {
    // Measured from base_ at each read, so truncation does not add up: 2.7 ms gives 2, later 5.4
    // ms gives 5.
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - base_);
    return origin_.addMSecs(elapsed.count());
}

}  // namespace ovinta
