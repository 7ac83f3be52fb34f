#pragma once
// Awaits a platform call that answers through a completion handler on the main thread. A
// cancelled task resumes at once with the fallback; a completion that comes later is dropped.
// Await a named call: g++ 12 may destroy the temporaries of a co_await expression twice.
#include "runtime/main_executor.h"
#include "runtime/task.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ovinta {

template <typename T>
class CompletionCall {
public:
    // `start` is called with the function that delivers the answer.
    using Start = std::function<void(std::function<void(T)> deliver)>;

    CompletionCall(Start start, T fallback) : start_(std::move(start)), fallback_(std::move(fallback)) {}

    bool await_ready() const noexcept { return false; }

    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) {
        std::shared_ptr<TaskState> state = h.promise().state;
        if (!state || state->isCancelled()) {
            *result_ = fallback_;
            return false;
        }
        auto settled = std::make_shared<bool>(false);
        std::weak_ptr<TaskState> weak = state;
        auto result = result_;
        auto fallback = fallback_;
        state->setCancelHook([settled, result, fallback, h] {
            if (*settled) return;
            *settled = true;
            *result = fallback;
            mainExecutor().post([h] { h.resume(); });
        });
        start_([settled, result, weak, h](T value) {
            if (*settled) return;
            *settled = true;
            *result = std::move(value);
            if (auto s = weak.lock()) s->clearCancelHook();
            h.resume();
        });
        return true;
    }

    T await_resume() { return std::move(**result_); }

private:
    Start start_;
    T fallback_;
    std::shared_ptr<std::optional<T>> result_ = std::make_shared<std::optional<T>>();
};

}  // namespace ovinta
