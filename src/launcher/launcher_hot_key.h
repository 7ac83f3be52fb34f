#pragma once
// The launcher's own global hot key: one system registration under the signature "OvSe" whose
// number grows with every successful registration, so a press queued for an earlier one is passed
// on; a press of the current one calls `open`. Also decides whether a combination may serve as
// the hot key at all. Main thread only.
#include "automation/automation_rule.h"
#include "platform/hot_key_service.h"
#include "shortcuts/key_binding.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class EventSystem;

class LauncherHotKey {
public:
    static constexpr std::uint32_t signature = ('O' << 24) | ('v' << 16) | ('S' << 8) | 'e';

    // Either may be null: then nothing registers and every combination counts as taken by the
    // system, or the keyboard counts as ANSI.
    LauncherHotKey(HotKeyService* service, const EventSystem* events);
    ~LauncherHotKey();
    LauncherHotKey(const LauncherHotKey&) = delete;
    LauncherHotKey& operator=(const LauncherHotKey&) = delete;

    // Makes the binding the system hot key, replacing the previous one only once the new one is
    // registered; false (nothing changed) when it has no key or the system refuses it.
    bool registerBinding(const KeyBinding& binding);
    // Removes the registration and the event handler.
    void unregister();

    // The first reason the binding cannot be the launcher's hot key, or none. `rules` are all the
    // automation rules.
    std::optional<QString> problem(const KeyBinding& binding, const ShortcutOptions& options,
                                   const std::vector<AutomationRule>& rules) const;

    HotKeyService::Ref registration() const { return registration_; }
    HotKeyService::Ref handler() const { return handler_; }
    std::uint32_t serial() const { return serial_; }

    std::function<void()> open;

private:
    bool systemUses(std::int64_t keyCode, std::uint64_t flags) const;
    OSStatus handle(std::optional<HotKeyID> pressed);

    HotKeyService* service_;
    const EventSystem* events_;
    HotKeyService::Ref registration_ = 0;
    HotKeyService::Ref handler_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace ovinta
