#pragma once
// Child processes of the host, through QProcess with argument lists (never a shell). The
// processes that start() makes live on a thread of their own with an event loop, which notices
// their end and tells the main thread; each counts as outside work of the main executor until it
// has ended or has been told to end, so a test's executor waits for a child's exit.
#include "platform/child_process.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

namespace ovinta {

class HostChildProcesses final : public ChildProcesses {
public:
    HostChildProcesses();
    // Kills the children still running and waits for them.
    ~HostChildProcesses() override;

    std::shared_ptr<ChildProcess> start(const ChildProcessLaunch& launch, Exited exited) override;
    Output run(const ChildProcessLaunch& launch) override;

    // Blocks until every child that start() made has ended; for tests, whose executor stops
    // waiting for a child once it was told to end.
    void waitForExits();
    int runningCount() const;

private:
    struct Child;
    class Handle;
    void ended(const std::shared_ptr<Child>& child);

    QThread thread_;
    QObject* context_ = nullptr;  // lives on thread_
    mutable std::mutex mutex_;
    std::condition_variable allEnded_;
    std::set<std::shared_ptr<Child>> running_;
};

}  // namespace ovinta
