#include "runtime/task.h"

#include <atomic>

namespace ovinta {

namespace {
std::atomic<std::uint64_t> nextTaskId{1};

// Holds a plain pointer: g++ 12 may destroy a co_await operand's members twice.
struct DoneAwaiter {
    TaskState* state;
    bool await_ready() const { return state->isDone(); }
    void await_suspend(std::coroutine_handle<> h) { state->whenDone([h] { h.resume(); }); }
    void await_resume() {}
};
}  // namespace

TaskState::TaskState() : id_(nextTaskId.fetch_add(1)) {}

void TaskState::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    // Keep ourselves alive: the hook may resume a coroutine that drops the last handle.
    auto self = shared_from_this();
    if (auto hook = std::exchange(cancelHook_, nullptr)) hook();
    auto children = std::move(children_);
    for (auto& weak : children)
        if (auto child = weak.lock()) child->cancel();
}

void TaskState::abandon() {
    cancelled_ = true;
    cancelHook_ = nullptr;
    children_.clear();
    // Waiters may hold the last handle on other tasks; dropping them resumes nothing.
    auto waiters = std::move(waiters_);
}

void TaskState::addChild(const std::shared_ptr<TaskState>& child) {
    if (cancelled_) {
        child->cancel();
        return;
    }
    std::erase_if(children_, [](const auto& w) { return w.expired(); });
    children_.push_back(child);
}

void TaskState::finish() {
    done_ = true;
    cancelHook_ = nullptr;
    auto waiters = std::move(waiters_);
    auto& executor = mainExecutor();
    for (auto& w : waiters) executor.post(std::move(w));
}

void TaskState::whenDone(std::function<void()> then) {
    if (done_) {
        mainExecutor().post(std::move(then));
        return;
    }
    waiters_.push_back(std::move(then));
}

namespace detail {
void startRoot(std::coroutine_handle<RootPromise> root, std::shared_ptr<TaskState> state) {
    auto& executor = mainExecutor();
    root.promise().state = std::move(state);
    root.promise().adoptedBy(executor);
    executor.post([root] { root.resume(); });
}
}  // namespace detail

bool SleepAwaiter::suspend(const std::shared_ptr<TaskState>& state, std::coroutine_handle<> h) {
    if (!state || state->isCancelled()) {
        completed = false;
        return false;
    }
    auto& executor = mainExecutor();
    auto settled = std::make_shared<bool>(false);
    std::weak_ptr<TaskState> weak = state;
    auto id = executor.schedule(deadline, tolerance, [weak, h, settled] {
        if (*settled) return;
        *settled = true;
        if (auto s = weak.lock()) s->clearCancelHook();
        h.resume();
    });
    // The awaiter lives in the suspended frame until it resumes, so `this` stays valid.
    state->setCancelHook([this, &executor, id, h, settled] {
        if (*settled) return;
        *settled = true;
        completed = false;
        executor.cancel(id);
        executor.post([h] { h.resume(); });
    });
    return true;
}

Task<void> TaskGroup::waitAll() {
    auto states = states_;
    for (auto& s : states) co_await DoneAwaiter{s.get()};
}

}  // namespace ovinta
