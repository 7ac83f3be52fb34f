#pragma once
// The lid sensor's sampling feed: a polling thread that reads the sensor at a rate that follows
// the lid (fast near the start angle while it moves) and leaves the newest sample in a locked
// mailbox, waking the main thread at most once per pending sample. One feed per run of the lid
// effects; never reused.
#include "lid/lid_sensor.h"
#include "runtime/clock.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace ovinta {

class LidFeed : public std::enable_shared_from_this<LidFeed> {
public:
    struct Sample {
        std::optional<LidSensor::Reading> reading;  // none when the read failed
        Instant at;                                 // right after the read returned
        bool operator==(const Sample&) const = default;
    };
    // Runs on the main thread.
    using Wake = std::function<void()>;

    // The start angle the polling rate refers to; any thread.
    double start() const;
    void setStart(double degrees);
    // The newest sample not yet taken, leaving none. Main thread.
    std::optional<Sample> take();

    // Stores the sample as the newest and queues a wake on the main thread unless one is pending.
    void publish(Sample sample, const Wake& wake);
    // The polling loop: runs until `stop` is requested; nothing is published after that.
    void run(LidSensor& sensor, const Wake& wake, const std::stop_token& stop);
    // run() on a thread of its own. Destroying (or reassigning) the thread stops and joins it.
    std::jthread poll(std::shared_ptr<LidSensor> sensor, Wake wake);

    // The polling interval after a good reading (the loop's rate rule).
    static Duration interval(double angle, double start, bool active);

private:
    struct State {
        std::optional<Sample> latest;
        bool pendingWake = false;
        double start = 78;
    };
    mutable std::mutex mutex_;  // held only to copy or replace fields of state_
    State state_;
};

}  // namespace ovinta
