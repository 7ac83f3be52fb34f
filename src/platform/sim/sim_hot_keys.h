#pragma once
// The simulated Mac's global hot keys over its input stream: a key-down that no tap swallowed and
// that matches a registration (key code and the four modifiers exactly) is taken from the front
// application and its identity handed to the installed handlers on the main thread, newest first,
// until one handles it. Other applications' combinations can be held, so an exclusive
// registration of them is refused; the symbolic hot-key table is whatever the scenario says
// (default: the Mac's own).
#include "platform/hot_key_service.h"

#include <memory>
#include <mutex>
#include <vector>

namespace ovinta {

class SimEventSystem;

class SimHotKeys final : public HotKeyService {
public:
    struct Registration {
        std::uint32_t keyCode = 0;
        std::uint32_t modifiers = 0;
        HotKeyID id;
        Ref ref = 0;
    };

    explicit SimHotKeys(SimEventSystem& events);
    ~SimHotKeys() override;

    // ⌘Space and ⌥⌘Space (Spotlight), ⌃Space and ⌃⌥Space (input sources), all enabled.
    static DefaultsValue macTable();

    OSStatus installHandler(Handler handler, Ref* handlerRef) override;
    OSStatus removeHandler(Ref handlerRef) override;
    OSStatus registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id, bool exclusive,
                            Ref* hotKeyRef) override;
    OSStatus unregisterHotKey(Ref hotKeyRef) override;
    OSStatus copySymbolicHotKeys(std::optional<DefaultsValue>* table) override;

    // The table the next copies answer; a non-zero status makes them fail.
    void setSymbolicTable(std::optional<DefaultsValue> table, OSStatus status = noErr);
    // Another application holds the combination.
    void holdElsewhere(std::uint32_t keyCode, std::uint32_t modifiers);

    std::vector<Registration> registrations() const;
    int handlerCount() const;
    // Hands a press to the handlers as the system would, on the calling (main) thread; answers
    // the last status.
    OSStatus press(std::optional<HotKeyID> id);

    struct State;

private:
    std::shared_ptr<State> state_;
    SimEventSystem& events_;
};

}  // namespace ovinta
