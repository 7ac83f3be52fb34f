#pragma once
// A display's frame timer: ticks on the main executor at the preferred rate of its range, paced
// by the executor's continuous clock. A tick that comes late is dropped, never queued: the next
// one falls on the first frame boundary after now. Main thread.
#include "runtime/main_executor.h"

#include <functional>

namespace ovinta {

class DisplayLink {
public:
    struct Range {
        double minimum = 60, maximum = 60, preferred = 60;  // frames per second
        bool operator==(const Range&) const = default;
    };
    using Tick = std::function<void(DisplayLink& link)>;

    // Starts ticking at once, at 60 frames per second until a range is set.
    DisplayLink(MainExecutor& executor, Tick tick);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    void setPreferredRange(Range range);
    Range preferredRange() const { return range_; }
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    // Stops for good.
    void invalidate();
    bool isValid() const { return valid_; }

    std::uint64_t ticks() const { return ticks_; }  // ticks delivered
    Instant timestamp() const { return timestamp_; } // of the last tick
    Duration period() const;

private:
    void arm(Instant after);
    void fire();

    MainExecutor& executor_;
    Tick tick_;
    Range range_;
    bool paused_ = false;
    bool valid_ = true;
    MainExecutor::TimerId timer_ = 0;
    Instant next_{};
    Instant timestamp_{};
    std::uint64_t ticks_ = 0;
};

}  // namespace ovinta
