#pragma once
// One task tied to a key, the way a view attaches work to what it shows: run() with the same key
// leaves the running task alone, a different key cancels it and starts a new one, no key only
// cancels. Destruction cancels, so an owner that goes away (or hides) takes its work with it.
// Main thread.
#include "runtime/task.h"

#include <functional>
#include <optional>
#include <utility>

namespace ovinta {

template <typename Key>
class KeyedTask {
public:
    using Body = std::function<Task<void>(const Key& key)>;

    KeyedTask() = default;
    KeyedTask(const KeyedTask&) = delete;
    KeyedTask& operator=(const KeyedTask&) = delete;
    ~KeyedTask() { cancel(); }

    // The body is called only when a task starts.
    void run(const std::optional<Key>& key, const Body& body) {
        if (key == key_ && handle_.valid()) return;
        cancel();
        if (!key) return;
        key_ = key;
        handle_ = spawn(body(*key));
    }

    // Cancels the running task and forgets its key.
    void cancel() {
        handle_.cancel();
        handle_ = {};
        key_.reset();
    }

    const std::optional<Key>& key() const { return key_; }
    const TaskHandle<void>& handle() const { return handle_; }

private:
    std::optional<Key> key_;
    TaskHandle<void> handle_;
};

}  // namespace ovinta
