#pragma once
// A serial executor (an actor): its jobs run one at a time, in order, on a shared pool of worker
// threads, so different actors run in parallel. Results reach the main actor through runOn() in
// task.h.
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace ovinta {

class SerialExecutor {
public:
    explicit SerialExecutor(QString name = {});
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    const QString& name() const { return name_; }
    // Safe from any thread.
    void enqueue(std::function<void()> job);

private:
    struct Queue;
    QString name_;
    std::shared_ptr<Queue> queue_;
};

}  // namespace ovinta
