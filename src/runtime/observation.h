#pragma once
// Observation helpers for model state that lives outside QObject properties.
//
// Published<T>: a value whose after-change action runs on every assignment (also of an equal
// value), never during construction; subscribers hear every assignment after the action ran.
// latestOf(a, b, map): the latest of two observables, mapped; subscribers get the current value at
// subscription and afterwards only changes of the mapped value.
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ovinta {

// Ends a subscription when destroyed (or on reset()).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    bool active() const { return bool(cancel_); }

private:
    std::function<void()> cancel_;
};

// The listeners of one source. Shared so a Subscription may outlive its source safely.
template <typename T>
class Listeners {
public:
    using Fn = std::function<void(const T&)>;
    Subscription add(Fn fn) {
        auto id = next_++;
        registry_->emplace(id, std::move(fn));
        std::weak_ptr<std::map<std::uint64_t, Fn>> weak = registry_;
        return Subscription([weak, id] {
            if (auto r = weak.lock()) r->erase(id);
        });
    }
    void notify(const T& value) const {
        // A listener may unsubscribe others (or itself) while we call; iterate over a copy of ids.
        auto registry = registry_;
        std::vector<std::uint64_t> ids;
        for (auto& [id, _] : *registry) ids.push_back(id);
        for (auto id : ids) {
            auto it = registry->find(id);
            if (it != registry->end()) {
                auto fn = it->second;
                fn(value);
            }
        }
    }

private:
    std::shared_ptr<std::map<std::uint64_t, Fn>> registry_ = std::make_shared<std::map<std::uint64_t, Fn>>();
    std::uint64_t next_ = 1;
};

template <typename T>
class Observable {
public:
    virtual ~Observable() = default;
    virtual T current() const = 0;
    // Calls `fn` after every change; not at subscription.
    virtual Subscription subscribe(std::function<void(const T&)> fn) const = 0;
};

template <typename T>
class Published final : public Observable<T> {
public:
    using AfterChange = std::function<void(const T& old)>;
    explicit Published(T initial = T{}, AfterChange afterChange = {})
        : value_(std::move(initial)), afterChange_(std::move(afterChange)) {}

    const T& get() const { return value_; }
    T current() const override { return value_; }

    void set(T value) {
        T old = std::exchange(value_, std::move(value));
        if (afterChange_) afterChange_(old);
        listeners_.notify(value_);
    }
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    Subscription subscribe(std::function<void(const T&)> fn) const override {
        return listeners_.add(std::move(fn));
    }

private:
    T value_;
    AfterChange afterChange_;
    mutable Listeners<T> listeners_;
};

// Adapts a QObject's change signal and getter into an Observable.
template <typename T, typename Obj, typename Signal, typename Getter>
class SignalObservable final : public Observable<T> {
public:
    SignalObservable(Obj* object, Signal signal, Getter getter)
        : object_(object), signal_(signal), getter_(std::move(getter)) {}
    T current() const override { return getter_(object_); }
    Subscription subscribe(std::function<void(const T&)> fn) const override {
        auto* obj = object_;
        auto getter = getter_;
        auto conn = QObject::connect(obj, signal_, obj, [obj, getter, fn] { fn(getter(obj)); });
        return Subscription([conn] { QObject::disconnect(conn); });
    }

private:
    Obj* object_;
    Signal signal_;
    Getter getter_;
};

template <typename T, typename Obj, typename Signal, typename Getter>
SignalObservable<T, Obj, Signal, Getter> observeSignal(Obj* object, Signal signal, Getter getter) {
    return SignalObservable<T, Obj, Signal, Getter>(object, signal, std::move(getter));
}

// Subscribes to the latest of `a` and `b`, mapped by `map`: `fn` runs once at once with the
// current mapped value, then only when the mapped value changes.
template <typename A, typename B, typename Map>
Subscription latestOf(const Observable<A>& a, const Observable<B>& b, Map map,
                      std::function<void(const std::invoke_result_t<Map, const A&, const B&>&)> fn) {
    using R = std::invoke_result_t<Map, const A&, const B&>;
    struct State {
        A a;
        B b;
        R last;
    };
    auto state = std::make_shared<State>(State{a.current(), b.current(), R{}});
    state->last = map(state->a, state->b);
    fn(state->last);
    auto update = [state, map, fn] {
        R next = map(state->a, state->b);
        if (next == state->last) return;
        state->last = next;
        fn(state->last);
    };
    auto subA = std::make_shared<Subscription>(a.subscribe([state, update](const A& v) {
        state->a = v;
        update();
    }));
    auto subB = std::make_shared<Subscription>(b.subscribe([state, update](const B& v) {
        state->b = v;
        update();
    }));
    return Subscription([subA, subB] {
        subA->reset();
        subB->reset();
    });
}

}  // namespace ovinta
