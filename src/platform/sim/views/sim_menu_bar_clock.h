#pragma once
// The menu bar's clock: at every new minute of the wall clock the desktop is read again, so the
// clock shows it, and only the clock is drawn again.
#include "runtime/main_executor.h"

#include <QPointer>

namespace ovinta {

class SimDesktopView;
class WallClock;

class SimMenuBarClock {
public:
    SimMenuBarClock(SimDesktopView& view, MainExecutor& executor, const WallClock& wall);
    ~SimMenuBarClock();
    SimMenuBarClock(const SimMenuBarClock&) = delete;
    SimMenuBarClock& operator=(const SimMenuBarClock&) = delete;

private:
    void scheduleNextMinute();

    QPointer<SimDesktopView> view_;
    MainExecutor& executor_;
    const WallClock& wall_;
    MainExecutor::TimerId timer_ = 0;
};

}  // namespace ovinta
