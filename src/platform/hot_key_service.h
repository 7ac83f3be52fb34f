#pragma once
// Global hot keys as the Carbon event manager offers them: an event handler for hot-key presses
// on the application's event target, exclusive registration of a key with modifiers under an
// identity (a four-character signature and a number), unregistration, and a copy of the system's
// symbolic hot-key table. Statuses are Carbon's (0 for success). Main thread only; presses reach
// the handler on the main thread.
#include "platform/defaults_value.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ovinta {

using OSStatus = std::int32_t;

struct HotKeyID {
    std::uint32_t signature = 0;
    std::uint32_t id = 0;
    bool operator==(const HotKeyID&) const = default;
};

class HotKeyService {
public:
    static constexpr OSStatus noErr = 0;
    static constexpr OSStatus paramErr = -50;
    static constexpr OSStatus eventNotHandledErr = -9874;
    static constexpr OSStatus eventHotKeyExistsErr = -9878;
    static constexpr OSStatus eventHotKeyInvalidErr = -9879;

    // Carbon's modifier bits.
    static constexpr std::uint32_t cmdKey = 0x100;
    static constexpr std::uint32_t shiftKey = 0x200;
    static constexpr std::uint32_t optionKey = 0x800;
    static constexpr std::uint32_t controlKey = 0x1000;

    // Carbon's modifier mask of an event-flag mask: ⌘ ⇧ ⌥ ⌃, every other bit ignored.
    static std::uint32_t carbonModifiers(std::uint64_t flags) {
        std::uint32_t m = 0;
        if (flags & 0x100000) m |= cmdKey;
        if (flags & 0x20000) m |= shiftKey;
        if (flags & 0x80000) m |= optionKey;
        if (flags & 0x40000) m |= controlKey;
        return m;
    }

    // The symbolic table's entry keys.
    static constexpr auto symbolicEnabledKey = "kHISymbolicHotKeyEnabled";
    static constexpr auto symbolicCodeKey = "kHISymbolicHotKeyCode";
    static constexpr auto symbolicModifiersKey = "kHISymbolicHotKeyModifiers";

    using Ref = std::uint64_t;  // 0 is none
    // A hot-key press: the event's direct-object parameter as a hot-key identity (none when the
    // event has none); the answer is a status (eventNotHandledErr passes the event on).
    using Handler = std::function<OSStatus(std::optional<HotKeyID> pressed)>;

    virtual ~HotKeyService() = default;

    virtual OSStatus installHandler(Handler handler, Ref* handlerRef) = 0;
    virtual OSStatus removeHandler(Ref handlerRef) = 0;
    // `exclusive`: refused with eventHotKeyExistsErr when anyone holds the combination.
    virtual OSStatus registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id, bool exclusive,
                                    Ref* hotKeyRef) = 0;
    virtual OSStatus unregisterHotKey(Ref hotKeyRef) = 0;
    // The table as the system gives it: normally an array of dictionaries with the three keys
    // above, but any shape can arrive; none when the call returned nothing.
    virtual OSStatus copySymbolicHotKeys(std::optional<DefaultsValue>* table) = 0;
};

}  // namespace ovinta
