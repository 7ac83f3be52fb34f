/*
 * Passes injected events through a chain of taps, blocking the injecting thread while each
 * callback decides on its tap's run loop. A Core holds the state of one tap and is shared by the
 * tap handle, the jobs on the loop and, weakly, the system's list. inject() takes a snapshot of
 * the ordered taps, asks them in turn through Core::deliver(), then offers a surviving event to
 * the hot key listener and finally to the front application. One mutex serialises whole
 * injections, another guards the system's lists and settings, and each Core has its own for its
 * changing state.
 */
#include "platform/sim/sim_event_system.h"

#include <algorithm>
#include <condition_variable>
#include <optional>

namespace ovinta {

namespace {

// The answer of one tap to one event, waited for by the injecting thread.
struct Reply {
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    bool swallow = false;

    void answer(bool s) {
        std::lock_guard lock(mutex);
        // The first answer wins, so the guard's late "pass" can't overwrite what the callback
        // decided.
        if (answered) return;
        answered = true;
        swallow = s;
        done.notify_all();
    }
    bool wait() {
        std::unique_lock lock(mutex);
        // The condition also covers an answer that came before the wait began, and spurious
        // wakeups.
        done.wait(lock, [&] { return answered; });
        return swallow;
    }
};

// Travels with the job to the tap's loop; a job dropped unrun (the loop stopped) still answers,
// with "pass".
struct ReplyGuard {
    std::shared_ptr<Reply> reply;
    ~ReplyGuard() { reply->answer(false); }
};

}  // namespace

// Level, mask, callback and serial are set in createTap() before the core is shared and are then
// read without a lock; enabled, valid and loop need the mutex.
struct SimEventSystem::Core {
    EventTapLevel level;
    EventMask mask;
    EventTapCallback callback;
    std::uint64_t serial = 0;

    mutable std::mutex mutex;
    bool enabled = false;
    bool valid = true;
    EventRunLoop* loop = nullptr;

    // Runs the callback on the tap's loop and waits for its answer. None when the tap cannot
    // take the event now (disabled, invalid or unscheduled).
    std::optional<bool> deliver(const InputEvent& event, bool notice) {
        auto reply = std::make_shared<Reply>();
        {
            // Held across the post, so the tap can't be unscheduled between the check and the use
            // of its loop.
            std::lock_guard lock(mutex);
            if (!valid || !loop || (!notice && !enabled)) return std::nullopt;
            // The local pointer ends with this block, before the wait. The job then holds the
            // guard alone, and destroying the job unrun releases the waiting thread.
            auto guard = std::make_shared<ReplyGuard>();
            guard->reply = reply;
            // The core stays alive with the job; the callback runs only while the tap is valid.
            bool posted = loop->post([this, keep = shared_from(), guard, event, notice] {
                {
                    // The tap may have been disabled or invalidated while the job was queued;
                    // returning here lets the guard answer "pass".
                    std::lock_guard lock(mutex);
                    if (!valid || (!notice && !enabled)) return;
                }
                // Called without the mutex, so a callback may enable, disable or invalidate its
                // own tap without deadlock.
                bool swallow = callback(event);
                guard->reply->answer(!notice && swallow);
            });
            if (!posted) return std::nullopt;
        }
        return reply->wait();
    }

    std::shared_ptr<Core> shared_from();
    // Weak, because a strong pointer to itself would keep the core alive forever. createTap() sets
    // it before any delivery.
    std::weak_ptr<Core> self;
};

std::shared_ptr<SimEventSystem::Core> SimEventSystem::Core::shared_from() { return self.lock(); }

namespace {

class SimEventTap final : public EventTap {
public:
    explicit SimEventTap(std::shared_ptr<SimEventSystem::Core> core) : core_(std::move(core)) {}
    // Queued jobs may outlive the handle; invalidating makes them skip the callback.
    ~SimEventTap() override { invalidate(); }

    EventTapLevel level() const override { return core_->level; }
    EventMask mask() const override { return core_->mask; }
    void setEnabled(bool enabled) override {
        std::lock_guard lock(core_->mutex);
        if (core_->valid) core_->enabled = enabled;
    }
    bool isEnabled() const override {
        std::lock_guard lock(core_->mutex);
        return core_->valid && core_->enabled;
    }
    void schedule(EventRunLoop& loop) override {
        std::lock_guard lock(core_->mutex);
        if (core_->valid) core_->loop = &loop;
    }
    void unschedule() override {
        std::lock_guard lock(core_->mutex);
        core_->loop = nullptr;
    }
    // Final: nothing makes a tap valid again, and later calls to setEnabled() or schedule() have
    // no effect. A callback already past the check in deliver() still runs to its end.
    void invalidate() override {
        std::lock_guard lock(core_->mutex);
        core_->valid = false;
        core_->enabled = false;
        core_->loop = nullptr;
    }
    bool isValid() const override {
        std::lock_guard lock(core_->mutex);
        return core_->valid;
    }

private:
    std::shared_ptr<SimEventSystem::Core> core_;
};

}  // namespace

SimEventSystem::SimEventSystem() = default;
SimEventSystem::~SimEventSystem() = default;

std::unique_ptr<EventTap> SimEventSystem::createTap(EventTapLevel level, EventMask mask,
                                                    EventTapCallback callback) {
    std::lock_guard lock(mutex_);
    if ((level == EventTapLevel::hid && hidFails_) || (level == EventTapLevel::session && sessionFails_))
        return nullptr;
    // The new tap starts disabled and without a loop, so it gets no events until it is both
    // enabled and scheduled.
    auto core = std::make_shared<Core>();
    core->level = level;
    core->mask = mask;
    core->callback = std::move(callback);
    core->serial = ++nextSerial_;
    core->self = core;
    std::erase_if(taps_, [](const std::weak_ptr<Core>& t) { return t.expired(); });
    taps_.push_back(core);
    return std::make_unique<SimEventTap>(core);
}

// The caller must hold mutex_. The strong pointers returned keep the cores alive after it is
// released.
std::vector<std::shared_ptr<SimEventSystem::Core>> SimEventSystem::orderedTaps() const {
    std::vector<std::shared_ptr<Core>> result;
    for (const auto& weak : taps_)
        if (auto core = weak.lock()) {
            std::lock_guard lock(core->mutex);
            if (core->valid) result.push_back(core);
        }
    // With a session tap created first, then HID taps second and third, the order is third,
    // second, first.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        if (a->level != b->level) return a->level == EventTapLevel::hid;
        return a->serial > b->serial;  // head insertion: the newest first
    });
    return result;
}

bool SimEventSystem::inject(const InputEvent& event) {
    // Held until the event is finished, so a tap callback or listener that called inject() itself
    // would deadlock.
    std::lock_guard serial(injectMutex_);
    std::vector<std::shared_ptr<Core>> taps;
    {
        std::lock_guard lock(mutex_);
        // mutex_ is released before any callback runs, which leaves callbacks free to create taps
        // or read the history.
        taps = orderedTaps();
    }
    bool passed = true;
    for (const auto& core : taps) {
        if (!(core->mask & eventMaskBit(event.type))) continue;
        auto swallow = core->deliver(event, false);
        // No answer means the tap couldn't take the event; it is skipped and uses up no pending
        // timeout.
        if (!swallow) continue;
        bool timedOut = false;
        {
            std::lock_guard lock(mutex_);
            if (timeouts_ > 0) {
                --timeouts_;
                timedOut = true;
            }
        }
        if (timedOut) {
            // Too slow: its answer no longer counts, the event goes on, the tap is switched off
            // and told why.
            {
                std::lock_guard lock(core->mutex);
                // Switched off before the notice goes out; deliver() lets notices through to a
                // disabled tap.
                core->enabled = false;
            }
            InputEvent notice;
            notice.type = InputEventType::tapDisabledByTimeout;
            core->deliver(notice, true);
            continue;
        }
        if (*swallow) {
            passed = false;
            break;
        }
    }
    std::function<void(const InputEvent&)> listener;
    std::function<bool(const InputEvent&)> hotKeys;
    if (passed) {
        // Copied under the lock and called outside it, so the listener may call methods that take
        // mutex_.
        std::lock_guard lock(mutex_);
        hotKeys = hotKeyListener_;
    }
    // A registered hot key goes to its handler instead of the front application.
    if (hotKeys && hotKeys(event)) passed = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded once the hot key handler has decided and before the front listener runs, so
        // that listener already finds the event in history().
        history_.push_back({event, passed});
        if (passed) listener = frontListener_;
    }
    if (listener) listener(event);
    return passed;
}

void SimEventSystem::setHotKeyListener(std::function<bool(const InputEvent&)> listener) {
    std::lock_guard lock(mutex_);
    hotKeyListener_ = std::move(listener);
}

void SimEventSystem::setFrontApplicationListener(std::function<void(const InputEvent&)> listener) {
    std::lock_guard lock(mutex_);
    frontListener_ = std::move(listener);
}

std::vector<SimEventSystem::Injected> SimEventSystem::history() const {
    std::lock_guard lock(mutex_);
    return history_;
}

void SimEventSystem::clearHistory() {
    std::lock_guard lock(mutex_);
    history_.clear();
}

std::vector<SimEventSystem::TapInfo> SimEventSystem::taps() const {
    std::lock_guard lock(mutex_);
    std::vector<TapInfo> result;
    // Where both locks are held, mutex_ comes first and the core's second, as in orderedTaps();
    // the reverse order could deadlock.
    for (const auto& core : orderedTaps()) {
        std::lock_guard coreLock(core->mutex);
        result.push_back({core->level, core->mask, core->enabled, core->loop != nullptr});
    }
    return result;
}

// Affects later createTap() calls only; existing taps stay as they are.
void SimEventSystem::setCreationFails(EventTapLevel level, bool fails) {
    std::lock_guard lock(mutex_);
    (level == EventTapLevel::hid ? hidFails_ : sessionFails_) = fails;
}

void SimEventSystem::timeOutNextEvent() {
    std::lock_guard lock(mutex_);
    // Requests add up: after two calls the next two tap answers time out, even if both concern the
    // same event.
    ++timeouts_;
}

void SimEventSystem::disableTapsByUserInput() {
    // Waits for an event in progress, so no tap is switched off halfway through an injection by
    // this call.
    std::lock_guard serial(injectMutex_);
    std::vector<std::shared_ptr<Core>> taps;
    {
        std::lock_guard lock(mutex_);
        taps = orderedTaps();
    }
    for (const auto& core : taps) {
        {
            std::lock_guard lock(core->mutex);
            // A tap that was already off gets no notice.
            if (!core->enabled) continue;
            core->enabled = false;
        }
        InputEvent notice;
        notice.type = InputEventType::tapDisabledByUserInput;
        core->deliver(notice, true);
    }
}

}  // namespace ovinta
