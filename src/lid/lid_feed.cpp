/*
 * Samples the sensor on a thread of its own and hands the newest reading to the main thread
 * through a mailbox of one. The loop in run() publishes, then sleeps for a time set by the angle
 * and recent movement; a sample not taken in time is overwritten, not queued.
 */
#include "lid/lid_feed.h"

#include "runtime/main_executor.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

using namespace std::chrono_literals;

double LidFeed::start() const {
    std::lock_guard lock(mutex_);
    return state_.start;
}

void LidFeed::setStart(double degrees) {
    std::lock_guard lock(mutex_);
    state_.start = degrees;
}

std::optional<LidFeed::Sample> LidFeed::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(state_.latest, std::nullopt);
}

void LidFeed::publish(Sample sample, const Wake& wake) {
    bool needed = false;
    {
        std::lock_guard lock(mutex_);
        state_.latest = std::move(sample);
        needed = !std::exchange(state_.pendingWake, true);
    }
    if (!needed) return;
    mainExecutor().post([self = shared_from_this(), wake] {
        {
            // Cleared before wake runs, so a sample published during the wake queues another one.
            std::lock_guard lock(self->mutex_);
            self->state_.pendingWake = false;
        }
        if (wake) wake();
    });
}

// With a start of 78, an angle above 96 is polled each 85 ms; below that, 9 ms while moving and 32
// ms at rest.
Duration LidFeed::interval(double angle, double start, bool active) {
    if (angle > start + 18) return 85ms;
    return active ? 9ms : 32ms;
}

void LidFeed::run(LidSensor& sensor, const Wake& wake, const std::stop_token& stop) {
    auto& main = mainExecutor();
    Instant activeUntil = main.now();
    std::optional<double> anchor;
    int misses = 0;
    while (!stop.stop_requested()) {
        const auto reading = sensor.readAndWait();
        if (stop.stop_requested()) return;
        const Instant at = main.now();
        publish({reading, at}, wake);
        if (!reading) {
            ++misses;
            sensor.closeAndWait();
            // Waits 1 second after the first miss, 2 after the second, up to 10; a stop request
            // ends the loop here.
            if (!main.waitUntil(main.now() + std::chrono::seconds(std::min(misses, 10)), stop)) return;
            continue;
        }
        // The anchor moves only when the step is reached, so slow drift adds up: three steps of
        // 0.07 degrees count as movement.
        if (!anchor || std::abs(reading->angle - *anchor) >= 0.18) {
            activeUntil = at + 300ms;
            anchor = reading->angle;
        }
        if (!main.waitUntil(main.now() + interval(reading->angle, start(), at < activeUntil), stop)) return;
        misses = 0;
    }
}

std::jthread LidFeed::poll(std::shared_ptr<LidSensor> sensor, Wake wake) {
    auto& main = mainExecutor();
    // Counted as work that will post back, so a virtual executor waits for the loop's reads.
    main.beginExternalWork();
    return std::jthread([self = shared_from_this(), sensor = std::move(sensor), wake = std::move(wake),
                         &main](std::stop_token stop) {
        self->run(*sensor, wake, stop);
        main.endExternalWork();
    });
}

}  // namespace ovinta
