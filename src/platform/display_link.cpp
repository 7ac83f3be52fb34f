#include "platform/display_link.h"

#include <algorithm>

namespace ovinta {

DisplayLink::DisplayLink(MainExecutor& executor, Tick tick) : executor_(executor), tick_(std::move(tick)) {
    arm(executor_.now());
}

DisplayLink::~DisplayLink() { executor_.cancel(timer_); }

Duration DisplayLink::period() const {
    return fromSeconds(1.0 / std::max(range_.preferred, 1.0));
}

void DisplayLink::setPreferredRange(Range range) {
    range_ = range;
    if (!valid_ || paused_) return;
    executor_.cancel(timer_);
    arm(executor_.now());
}

void DisplayLink::setPaused(bool paused) {
    if (!valid_ || paused == paused_) return;
    paused_ = paused;
    executor_.cancel(timer_);
    timer_ = 0;
    if (!paused_) arm(executor_.now());
}

void DisplayLink::invalidate() {
    valid_ = false;
    executor_.cancel(timer_);
    timer_ = 0;
}

void DisplayLink::arm(Instant after) {
    next_ = after + period();
    timer_ = executor_.schedule(next_, Duration::zero(), [this] { fire(); });
}

void DisplayLink::fire() {
    timer_ = 0;
    const Instant now = executor_.now();
    const Duration frame = period();
    // A tick a whole frame late is dropped: the link waits for the first boundary after now.
    const bool late = now - next_ >= frame;
    Instant next = next_ + frame;
    if (next <= now) next += ((now - next) / frame + 1) * frame;
    next_ = next;
    timer_ = executor_.schedule(next_, Duration::zero(), [this] { fire(); });
    if (late) return;
    timestamp_ = now;
    ++ticks_;
    // The tick may pause, invalidate or destroy the link; nothing here runs after it.
    if (tick_) {
        auto tick = tick_;
        tick(*this);
    }
}

}  // namespace ovinta
