#pragma once
// A run loop for a thread of our own: jobs posted from any thread run in order on the thread that
// calls run(), until stop(). An event tap scheduled on the loop delivers its events there.
//
//     EventRunLoop loop("Ovinta shortcuts");
//     std::thread t([&] { loop.run(); });   // jobs run on t
//     loop.post([] { ... });
//     loop.stop(); t.join();
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace ovinta {

class EventRunLoop {
public:
    using Job = std::function<void()>;

    explicit EventRunLoop(QString name = {});
    ~EventRunLoop();
    EventRunLoop(const EventRunLoop&) = delete;
    EventRunLoop& operator=(const EventRunLoop&) = delete;

    const QString& name() const { return name_; }

    // Any thread. False (and the job is dropped at once) once the loop was stopped.
    bool post(Job job);
    // Runs jobs on the calling thread until stop(); answers at once when already stopped. Jobs
    // still queued at the stop are dropped without running.
    void run();
    // Any thread; run() returns after the job in progress.
    void stop();
    bool isStopped() const;

    // The loop running on the calling thread, or null.
    static EventRunLoop* current();

private:
    QString name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopped_ = false;
};

}  // namespace ovinta
