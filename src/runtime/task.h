#pragma once
// Tasks: C++20 coroutines that run on the main executor.
//
//   Task<int> load() { if (!co_await sleepFor(100ms)) co_return 0; co_return 42; }
//   TaskHandle<int> h = spawn(load());   // starts on the next pass of the main executor
//   h.cancel();                          // a sleep in progress ends at once
//
// Awaiting a Task from another runs it inside the same task (it shares the caller's
// cancellation). spawn() starts an independent task; TaskGroup starts child tasks that see their
// parent's cancellation and can be awaited together.
//
// g++ 12 can destroy the temporaries of a co_await expression twice (seen with co_await inside
// initialisers and arguments). Awaiters here therefore keep only trivially destructible members,
// and callers awaiting their own awaiter types should await a named variable.
#include "runtime/main_executor.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ovinta {

// The identity and cancellation of one running task. Main thread only.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState();
    std::uint64_t id() const { return id_; }
    bool isCancelled() const { return cancelled_; }
    bool isDone() const { return done_; }

    void cancel();

    // What the task is suspended in installs how to end that suspension early.
    void setCancelHook(std::function<void()> hook) { cancelHook_ = std::move(hook); }
    void clearCancelHook() { cancelHook_ = nullptr; }

    void addChild(const std::shared_ptr<TaskState>& child);
    void finish();
    // The executor is going away with the task's frames: nothing may resume it any more. It counts
    // as cancelled, and what would resume it or its waiters is dropped.
    void abandon();
    // Runs `then` (posted) when the task finishes; at once (posted) when it already has.
    void whenDone(std::function<void()> then);

private:
    std::uint64_t id_;
    bool cancelled_ = false;
    bool done_ = false;
    std::function<void()> cancelHook_;
    std::vector<std::weak_ptr<TaskState>> children_;
    std::vector<std::function<void()>> waiters_;
};

namespace detail {

struct PromiseBase {
    std::shared_ptr<TaskState> state;
    std::coroutine_handle<> continuation;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }
};

template <typename T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    template <typename U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T take() { return std::move(*value); }
};

struct VoidPromise : PromiseBase {
    void return_void() {}
    void take() {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    // Awaiting runs the task inside the awaiting one.
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
        handle_.promise().state = caller.promise().state;
        handle_.promise().continuation = caller;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

    // For the runtime: the coroutine, started by whoever takes it.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

// The outermost coroutine of a spawned task: owns the task's frame and publishes the result.
template <typename T>
struct ResultBox {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
};

struct RootTask;

// Started, the frame belongs to the executor until it finishes (it then destroys itself), or
// until the executor destroys it.
struct RootPromise : PromiseBase {
    MainExecutor* executor = nullptr;
    RootTask get_return_object();
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    ~RootPromise() {
        if (executor) executor->tasks_.erase(this);
    }
    void adoptedBy(MainExecutor& owner) {
        executor = &owner;
        owner.tasks_.insert(this);
    }
};

struct RootTask {
    using promise_type = RootPromise;
    std::coroutine_handle<RootPromise> handle;
};

inline RootTask RootPromise::get_return_object() {
    return RootTask{std::coroutine_handle<RootPromise>::from_promise(*this)};
}

template <typename T>
RootTask runRoot(Task<T> task, std::shared_ptr<ResultBox<T>> box, std::shared_ptr<TaskState> state) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        box->value = true;
    } else {
        box->value = co_await std::move(task);
    }
    state->finish();
}

void startRoot(std::coroutine_handle<RootPromise> root, std::shared_ptr<TaskState> state);

}  // namespace detail

// A handle on a spawned task. Copies share the task; dropping every handle does not cancel it.
template <typename T = void>
class TaskHandle {
public:
    TaskHandle() = default;
    std::uint64_t id() const { return state_ ? state_->id() : 0; }
    bool valid() const { return bool(state_); }
    bool isDone() const { return state_ && state_->isDone(); }
    bool isCancelled() const { return state_ && state_->isCancelled(); }
    void cancel() const {
        if (state_) state_->cancel();
    }
    const std::shared_ptr<TaskState>& state() const { return state_; }
    // The result, once done.
    const auto& result() const { return box_->value; }

    // Waits (from another task) for the task to finish; resumes with its result.
    // The awaiter keeps plain pointers: g++ 12 may destroy a co_await operand's members twice.
    auto value() const {
        struct Awaiter {
            TaskState* state;
            detail::ResultBox<T>* box;
            const TaskHandle* owner;
            bool await_ready() const { return state->isDone(); }
            void await_suspend(std::coroutine_handle<> h) {
                // The closure keeps the task alive until the waiter has read the result.
                state->whenDone([h, keep = *owner] { h.resume(); });
            }
            auto await_resume() {
                if constexpr (!std::is_void_v<T>) return *box->value;
            }
        };
        return Awaiter{state_.get(), box_.get(), this};
    }

    bool operator==(const TaskHandle& other) const { return state_ == other.state_; }

    // Cancels the task when `owner` is destroyed.
    void cancelWhenDestroyed(QObject* owner) const {
        if (!owner || !state_) return;
        std::weak_ptr<TaskState> weak = state_;
        QObject::connect(owner, &QObject::destroyed, [weak] {
            if (auto s = weak.lock()) s->cancel();
        });
    }

private:
    template <typename U>
    friend TaskHandle<U> spawn(Task<U> task);
    template <typename U>
    friend TaskHandle<U> spawnChild(const std::shared_ptr<TaskState>& parent, Task<U> task);
    std::shared_ptr<TaskState> state_;
    std::shared_ptr<detail::ResultBox<T>> box_;
};

// Starts `task` as a task of its own on the next pass of the main executor.
template <typename T>
TaskHandle<T> spawn(Task<T> task) {
    TaskHandle<T> handle;
    handle.state_ = std::make_shared<TaskState>();
    handle.box_ = std::make_shared<detail::ResultBox<T>>();
    auto root = detail::runRoot<T>(std::move(task), handle.box_, handle.state_);
    detail::startRoot(root.handle, handle.state_);
    return handle;
}

// Starts `task` as a child of `parent`: cancelling the parent cancels it.
template <typename T>
TaskHandle<T> spawnChild(const std::shared_ptr<TaskState>& parent, Task<T> task) {
    auto handle = spawn(std::move(task));
    if (parent) parent->addChild(handle.state_);
    return handle;
}

// `co_await currentTask()` answers the running task's state without suspending. It answers a
// plain pointer: g++ 12 destroys class-type results of co_await twice in some initialisers.
struct CurrentTaskAwaiter {
    TaskState* state = nullptr;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        state = h.promise().state.get();
        return false;
    }
    TaskState* await_resume() noexcept { return state; }
};
inline CurrentTaskAwaiter currentTask() { return {}; }

// Sleeps on the continuous clock. Resumes with true at the deadline, or with false at once when
// the task is (or already was) cancelled.
struct SleepAwaiter {
    Instant deadline;
    Duration tolerance;
    bool completed = true;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return suspend(h.promise().state, h);
    }
    bool await_resume() const noexcept { return completed; }

private:
    bool suspend(const std::shared_ptr<TaskState>& state, std::coroutine_handle<> h);
};
inline SleepAwaiter sleepUntil(Instant deadline, Duration tolerance = Duration::zero()) {
    return SleepAwaiter{deadline, tolerance};
}
inline SleepAwaiter sleepFor(Duration d) { return SleepAwaiter{mainExecutor().now() + d, Duration::zero()}; }

// Child tasks that share the parent's cancellation and can be awaited together.
class TaskGroup {
public:
    explicit TaskGroup(TaskState* parent) : parent_(parent ? parent->shared_from_this() : nullptr) {}
    template <typename T>
    TaskHandle<T> add(Task<T> task) {
        auto handle = spawnChild(parent_, std::move(task));
        states_.push_back(handle.state());
        return handle;
    }
    void cancelAll() {
        for (auto& s : states_) s->cancel();
    }
    // Resumes when every child added so far has finished.
    Task<void> waitAll();

private:
    std::shared_ptr<TaskState> parent_;
    std::vector<std::shared_ptr<TaskState>> states_;
};

// Runs `work` on a serial executor (an actor) and resumes on the main executor with its result.
// The awaiter holds only plain pointers (see the note at the top of this file); its state lives on
// the heap from runOn() until the result is taken.
template <typename Executor, typename F>
auto runOn(Executor& executor, F work) {
    using R = std::invoke_result_t<F>;
    using Stored = std::conditional_t<std::is_void_v<R>, bool, R>;
    struct State {
        F work;
        std::optional<Stored> result;
    };
    struct Awaiter {
        Executor* executor;
        State* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            auto& main = mainExecutor();
            main.beginExternalWork();
            State* s = state;
            executor->enqueue([&main, s, h] {
                if constexpr (std::is_void_v<R>) {
                    s->work();
                    s->result = true;
                } else {
                    s->result = s->work();
                }
                main.post([h] { h.resume(); });
                main.endExternalWork();
            });
        }
        auto await_resume() {
            std::unique_ptr<State> owned(std::exchange(state, nullptr));
            if constexpr (!std::is_void_v<R>) return std::move(*owned->result);
        }
    };
    return Awaiter{&executor, new State{std::move(work), std::nullopt}};
}

}  // namespace ovinta
