/*
 * Matches key-downs from the simulated event stream against the registered combinations and passes
 * the identity of a match to the handlers. The listener decides at once whether to take the key,
 * but delivery is posted to the main executor; press() instead delivers before it returns. The
 * mutable data sits in one State behind a mutex. The listener and the posted work hold it weakly,
 * so they do nothing once the SimHotKeys is gone.
 */
#include "platform/sim/sim_hot_keys.h"

#include "platform/input_event.h"
#include "platform/sim/sim_event_system.h"
#include "runtime/main_executor.h"

#include <algorithm>
#include <utility>

namespace ovinta {

struct SimHotKeys::State {
    mutable std::mutex mutex;
    struct Installed {
        Ref ref;
        Handler handler;
    };
    std::vector<Installed> handlers;  // oldest first
    std::vector<Registration> registrations;
    // Pairs of key code and modifiers. They matter to exclusive registration alone; the key
    // listener does not consult them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> elsewhere;
    std::optional<DefaultsValue> table = SimHotKeys::macTable();
    OSStatus tableStatus = noErr;
    // Handlers and hot keys draw their references from this one counter, so the two kinds do not
    // share a number. It starts at 1, apart from the 0 of an unset Registration.
    Ref next = 1;
};

namespace {

// Removes the entry with that reference; false when there is none.
template <typename List, typename Ref>
bool eraseRef(List& list, Ref ref) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.ref == ref; });
    if (it == list.end()) return false;
    // erase() keeps the remaining entries in order, which deliver() relies on for newest first.
    list.erase(it);
    return true;
}

// Copies the handlers under the lock and calls them after releasing it, so a handler may itself
// install, remove or register without blocking on the mutex. Such changes take effect from the
// next press, as this pass works on its copy. With no handlers the answer is eventNotHandledErr.
OSStatus deliver(const std::shared_ptr<SimHotKeys::State>& state, std::optional<HotKeyID> id) {
    std::vector<HotKeyService::Handler> handlers;
    {
        std::lock_guard lock(state->mutex);
        for (auto it = state->handlers.rbegin(); it != state->handlers.rend(); ++it) handlers.push_back(it->handler);
    }
    OSStatus status = HotKeyService::eventNotHandledErr;
    for (auto& handler : handlers) {
        status = handler(id);
        // Any other status ends the pass, an error as much as noErr.
        if (status != HotKeyService::eventNotHandledErr) break;
    }
    return status;
}

}  // namespace

SimHotKeys::SimHotKeys(SimEventSystem& events) : state_(std::make_shared<State>()), events_(events) {
    std::weak_ptr<State> weak = state_;
    events_.setHotKeyListener([weak](const InputEvent& event) {
        auto state = weak.lock();
        if (!state || event.type != InputEventType::keyDown || event.keyCode < 0) return false;
        const std::uint32_t modifiers = HotKeyService::carbonModifiers(event.flags);
        std::optional<HotKeyID> id;
        {
            std::lock_guard lock(state->mutex);
            // The loop runs to the end on purpose of the result: when several non-exclusive
            // registrations share a combination, the latest one supplies the identity.
            for (const auto& r : state->registrations)
                if (std::int64_t(r.keyCode) == event.keyCode && r.modifiers == modifiers) id = r.id;
        }
        if (!id) return false;
        // A held key repeats no hot-key press.
        if (!event.autorepeat)
            mainExecutor().post([weak, id] {
                // Locked again here because the SimHotKeys may be destroyed between the key-down
                // and this later pass.
                if (auto s = weak.lock()) deliver(s, id);
            });
        // Repeats of a matching key are taken as well, although nothing is posted for them.
        return true;
    });
}

// The event system is held by reference and is used here, so it must outlive this object.
SimHotKeys::~SimHotKeys() { events_.setHotKeyListener(nullptr); }

DefaultsValue SimHotKeys::macTable() {
    auto entry = [](qint64 code, qint64 modifiers) {
        return DefaultsValue(DefaultsDictionary{{QString::fromLatin1(symbolicCodeKey), code},
                                                {QString::fromLatin1(symbolicModifiersKey), modifiers},
                                                {QString::fromLatin1(symbolicEnabledKey), true}});
    };
    constexpr qint64 space = 49;
    return DefaultsArray{entry(space, cmdKey), entry(space, cmdKey | optionKey), entry(space, controlKey),
                         entry(space, controlKey | optionKey)};
}

OSStatus SimHotKeys::installHandler(Handler handler, Ref* handlerRef) {
    if (!handler || !handlerRef) return paramErr;
    std::lock_guard lock(state_->mutex);
    *handlerRef = state_->next++;
    state_->handlers.push_back({*handlerRef, std::move(handler)});
    return noErr;
}

OSStatus SimHotKeys::removeHandler(Ref handlerRef) {
    std::lock_guard lock(state_->mutex);
    return eraseRef(state_->handlers, handlerRef) ? noErr : paramErr;
}

// A combination counts as held if another application has it or it is already registered here.
// After holdElsewhere(49, cmdKey), an exclusive registration of that pair fails and leaves
// *hotKeyRef untouched, a non-exclusive one succeeds, and 49 with cmdKey | optionKey is free.
OSStatus SimHotKeys::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id, bool exclusive,
                                    Ref* hotKeyRef) {
    if (!hotKeyRef) return paramErr;
    std::lock_guard lock(state_->mutex);
    const auto combination = std::pair(keyCode, modifiers);
    const bool held = std::find(state_->elsewhere.begin(), state_->elsewhere.end(), combination) != state_->elsewhere.end() ||
                      std::any_of(state_->registrations.begin(), state_->registrations.end(),
                                  [&](const Registration& r) { return std::pair(r.keyCode, r.modifiers) == combination; });
    if (held && exclusive) return eventHotKeyExistsErr;
    *hotKeyRef = state_->next++;
    state_->registrations.push_back({keyCode, modifiers, id, *hotKeyRef});
    return noErr;
}

OSStatus SimHotKeys::unregisterHotKey(Ref hotKeyRef) {
    std::lock_guard lock(state_->mutex);
    return eraseRef(state_->registrations, hotKeyRef) ? noErr : eventHotKeyInvalidErr;
}

OSStatus SimHotKeys::copySymbolicHotKeys(std::optional<DefaultsValue>* table) {
    if (!table) return paramErr;
    std::lock_guard lock(state_->mutex);
    // A failing status leaves the caller's table as it was.
    if (state_->tableStatus != noErr) return state_->tableStatus;
    *table = state_->table;
    return noErr;
}

void SimHotKeys::setSymbolicTable(std::optional<DefaultsValue> table, OSStatus status) {
    std::lock_guard lock(state_->mutex);
    state_->table = std::move(table);
    state_->tableStatus = status;
}

void SimHotKeys::holdElsewhere(std::uint32_t keyCode, std::uint32_t modifiers) {
    std::lock_guard lock(state_->mutex);
    state_->elsewhere.emplace_back(keyCode, modifiers);
}

std::vector<SimHotKeys::Registration> SimHotKeys::registrations() const {
    std::lock_guard lock(state_->mutex);
    return state_->registrations;
}

int SimHotKeys::handlerCount() const {
    std::lock_guard lock(state_->mutex);
    return int(state_->handlers.size());
}

// Registrations are not consulted: the identity, or its absence, goes to the handlers as given.
OSStatus SimHotKeys::press(std::optional<HotKeyID> id) { return deliver(state_, id); }

}  // namespace ovinta
