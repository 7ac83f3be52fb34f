#include "platform/sim/views/sim_menu_bar_clock.h"

#include "platform/sim/views/sim_desktop_view.h"
#include "runtime/clock.h"

namespace ovinta {

SimMenuBarClock::SimMenuBarClock(SimDesktopView& view, MainExecutor& executor, const WallClock& wall)
    : view_(&view), executor_(executor), wall_(wall) {
    scheduleNextMinute();
}

SimMenuBarClock::~SimMenuBarClock() { executor_.cancel(timer_); }

void SimMenuBarClock::scheduleNextMinute() {
    const qint64 intoMinute = wall_.now().toMSecsSinceEpoch() % 60000;
    // Up to half a second late lets the system wake once for it together with other work.
    timer_ = executor_.schedule(executor_.now() + std::chrono::milliseconds(60000 - intoMinute),
                                std::chrono::milliseconds(500), [this] {
                                    timer_ = 0;
                                    if (view_) view_->refresh();
                                    scheduleNextMinute();
                                });
}

}  // namespace ovinta
