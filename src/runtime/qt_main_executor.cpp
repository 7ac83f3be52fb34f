#include "runtime/qt_main_executor.h"

#include "runtime/checked_cast.h"

#include <QThread>
#include <QTimer>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <ctime>

namespace ovinta {

QtMainExecutor::QtMainExecutor(const ContinuousClock& clock) : clock_(clock) {}

// The tasks still suspended go first, while their frames' destructors can still cancel timers.
QtMainExecutor::~QtMainExecutor() { destroyTasks(); }

void QtMainExecutor::post(Job job) {
    // Queued invocations on one receiver keep their order.
    QMetaObject::invokeMethod(this, [job = std::move(job)] { job(); }, Qt::QueuedConnection);
}

MainExecutor::TimerId QtMainExecutor::schedule(Instant deadline, Duration tolerance, Job job) {
    TimerId id = nextId_++;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    // A tolerance of a few percent lets the system coalesce; short or exact waits stay precise.
    timer->setTimerType(tolerance >= std::chrono::milliseconds(20) ? Qt::CoarseTimer : Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        if (clock_.now() < it->second.deadline) {
            arm(id, it->second.deadline);  // QTimer counts a different clock; never fire early
            return;
        }
        Job run = std::move(it->second.job);
        it->second.timer.release()->deleteLater();  // we are inside its timeout signal
        timers_.erase(it);
        run();
    });
    timers_.emplace(id, Pending{deadline, std::move(job), std::move(timer)});
    arm(id, deadline);
    return id;
}

void QtMainExecutor::arm(TimerId id, Instant deadline) {
    auto& pending = timers_.at(id);
    auto left = deadline - clock_.now();
    auto ms = std::max<double>(0.0, std::ceil(milliseconds(left)));
    pending.timer->start(checkedCast<int>(std::min(ms, 2.0e9)));
}

void QtMainExecutor::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // The timer may be the one whose slot is running; let Qt delete it later.
    it->second.timer.release()->deleteLater();
    timers_.erase(it);
}

bool QtMainExecutor::isMainThread() const { return QThread::currentThread() == thread(); }

void QtMainExecutor::blockUntil(Instant deadline) {
    while (true) {
        auto left = deadline - clock_.now();
        if (left <= Duration::zero()) return;
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
        ts.tv_nsec = static_cast<long>((left - std::chrono::seconds(ts.tv_sec)).count());
        nanosleep(&ts, nullptr);
    }
}

bool QtMainExecutor::waitUntil(Instant deadline, const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        auto left = deadline - clock_.now();
        if (left <= Duration::zero()) return true;
        // The condition variable counts another clock: wait in the continuous clock's terms.
        stopped.wait_for(lock, stop, left, [] { return false; });
    }
    return false;
}

}  // namespace ovinta
