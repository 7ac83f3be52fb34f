#pragma once
// Runs blocking work on an actor (a serial executor) and resumes the awaiting task on the main
// executor with its result. Unlike runOn(), the work sees the task's cancellation: it receives a
// flag that turns true when the task is cancelled while the work runs, so a long read can stop
// between two platform calls.
//
//     auto call = callOnActor(executor, [=](const CancelFlag& cancelled) {
//         ... if (cancelled) break; ...
//     });
//     auto windows = co_await call;
//
// Await a named call: g++ 12 may destroy the temporaries of a co_await expression twice.
#include "runtime/main_executor.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"

#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace ovinta {

// Read from the actor's thread, set from the main thread.
class CancelFlag {
public:
    CancelFlag() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    explicit operator bool() const { return flag_->load(std::memory_order_acquire); }
    void set() const { flag_->store(true, std::memory_order_release); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

template <typename F>
class ActorCall {
public:
    using Result = std::invoke_result_t<F, const CancelFlag&>;
    static_assert(!std::is_void_v<Result>, "actor work answers a value");

    ActorCall(SerialExecutor& executor, F work) : executor_(executor), work_(std::move(work)) {}

    bool await_ready() const noexcept { return false; }

    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        // Plain pointers and shared boxes only: the awaiter stays in the suspended frame, but the
        // job outlives nothing of it.
        std::shared_ptr<TaskState> state = h.promise().state;
        CancelFlag cancelled;
        if (!state || state->isCancelled())
            cancelled.set();
        else
            state->setCancelHook([cancelled] { cancelled.set(); });
        auto& main = mainExecutor();
        main.beginExternalWork();
        auto result = result_;
        executor_.enqueue([&main, work = std::move(work_), cancelled, result, state, h]() mutable {
            result->emplace(work(cancelled));
            main.post([state, h] {
                if (state) state->clearCancelHook();
                h.resume();
            });
            main.endExternalWork();
        });
    }

    Result await_resume() { return std::move(**result_); }

private:
    SerialExecutor& executor_;
    F work_;
    std::shared_ptr<std::optional<Result>> result_ = std::make_shared<std::optional<Result>>();
};

template <typename F>
ActorCall<F> callOnActor(SerialExecutor& executor, F work) {
    return ActorCall<F>(executor, std::move(work));
}

}  // namespace ovinta
