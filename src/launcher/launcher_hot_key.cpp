/*
 * Keeps one system hot key registered and judges whether a combination may become it.
 * registerBinding installs the event handler when there is none yet and then swaps registrations;
 * presses come back through handle, which calls `open` for the current serial alone. problem
 * checks a candidate against the switcher, the rules and finally, through systemUses, the system's
 * own shortcut table.
 */
#include "launcher/launcher_hot_key.h"

#include "platform/event_system.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <limits>

namespace ovinta {

namespace {
constexpr std::uint64_t command = 0x100000;
constexpr std::int64_t space = 49, comma = 43, highestKey = 127;
}  // namespace

LauncherHotKey::LauncherHotKey(HotKeyService* service, const EventSystem* events) : service_(service), events_(events) {}

LauncherHotKey::~LauncherHotKey() { unregister(); }

bool LauncherHotKey::registerBinding(const KeyBinding& binding) {
    if (!service_ || !binding.key) return false;
    const std::int64_t code = binding.key->code;
    // The code is cast to 32 bits below; a value outside that range would register a different
    // key.
    if (code < 0 || code > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return false;
    // One handler serves all registrations. It stays installed even if the registration below is
    // refused, and a later call reuses it.
    if (!handler_) {
        HotKeyService::Ref made = 0;
        if (service_->installHandler([this](std::optional<HotKeyID> pressed) { return handle(pressed); }, &made) !=
            HotKeyService::noErr)
            return false;
        handler_ = made;
    }
    // The new key goes in under the next number while the old one still works. With serial 3 the
    // attempt uses 4; if it is refused, serial_ stays 3 and presses of the old key still match.
    HotKeyService::Ref made = 0;
    if (service_->registerHotKey(std::uint32_t(code), HotKeyService::carbonModifiers(binding.modifiers), {signature, serial_ + 1}, true,
                                 &made) != HotKeyService::noErr)
        return false;
    if (registration_) service_->unregisterHotKey(registration_);
    ++serial_;
    registration_ = made;
    return true;
}

void LauncherHotKey::unregister() {
    if (!service_) return;
    // The member is zeroed before the call, so calling unregister again, as the destructor may,
    // does nothing.
    if (registration_) service_->unregisterHotKey(std::exchange(registration_, 0));
    if (handler_) service_->removeHandler(std::exchange(handler_, 0));
}

OSStatus LauncherHotKey::handle(std::optional<HotKeyID> pressed) {
    if (!pressed) return HotKeyService::eventNotHandledErr;
    Q_ASSERT(mainExecutor().isMainThread());
    // A press queued under number 3 arrives after 4 took over: the numbers differ, so it is passed
    // on instead of opening the launcher.
    if (pressed->signature != signature || pressed->id != serial_ || !registration_)
        return HotKeyService::eventNotHandledErr;
    if (open) open();
    return HotKeyService::noErr;
}

bool LauncherHotKey::systemUses(std::int64_t keyCode, std::uint64_t flags) const {
    std::optional<DefaultsValue> table;
    // A table that cannot be read counts as a conflict, so a combination is accepted only when the
    // table could be checked.
    if (!service_ || service_->copySymbolicHotKeys(&table) != HotKeyService::noErr || !table) return true;
    const DefaultsArray* entries = table->array();
    if (!entries) return true;
    // One malformed entry rejects the whole table. This pass also lets the loop below dereference
    // each dictionary without testing it.
    for (const DefaultsValue& entry : *entries)
        if (!entry.dictionary()) return true;
    const qint64 wanted = HotKeyService::carbonModifiers(flags);
    auto value = [](const DefaultsDictionary& d, const char* key) -> const DefaultsValue* {
        auto it = d.find(QString::fromLatin1(key));
        return it == d.end() ? nullptr : &it->second;
    };
    for (const DefaultsValue& entry : *entries) {
        const DefaultsDictionary& d = *entry.dictionary();
        const DefaultsValue* enabled = value(d, HotKeyService::symbolicEnabledKey);
        const DefaultsValue* code = value(d, HotKeyService::symbolicCodeKey);
        const DefaultsValue* mask = value(d, HotKeyService::symbolicModifiersKey);
        // A missing or non-boolean flag counts as disabled, so the entry reserves nothing.
        if (!enabled || enabled->boolean() != true) continue;
        if (!code || code->integer() != keyCode) continue;
        const auto m = mask ? mask->integer() : std::nullopt;
        // A mask that is missing or does not fit 32 bits cannot equal the wanted one, so the entry
        // is skipped.
        if (!m || *m < 0 || *m > qint64(std::numeric_limits<std::uint32_t>::max()) || *m != wanted) continue;
        return true;
    }
    return false;
}

std::optional<QString> LauncherHotKey::problem(const KeyBinding& binding, const ShortcutOptions& options,
                                               const std::vector<AutomationRule>& rules) const {
    // A negative code can only come from corrupt stored data; it would reach the system truncated.
    if (!binding.key || binding.key->code > highestKey || binding.key->code < 0) return L(QStringLiteral("Velg en tast."));
    const bool iso = events_ && events_->isISOKeyboard();
    if (auto conflict = binding.conflict(options, iso)) return conflict;
    const std::int64_t code = binding.key->code;
    if (binding.modifiers == command && (code == comma || options.extraStep(code, true, iso)))
        return L(QStringLiteral("Denne kombinasjonen brukes allerede i appbytteren."));
    // Disabled rules do not block their combination.
    for (const auto& rule : rules)
        if (rule.enabled && rule.trigger == AutomationRule::Trigger::key && rule.binding.key &&
            rule.binding.key->code == code && rule.binding.modifiers == binding.modifiers)
            return L(QStringLiteral("Snarveien brukes allerede av «%@»."), rule.title());
    // Command-Space is refused before the table is read, so it stays reserved even when its entry
    // there is disabled.
    if ((code == space && binding.modifiers == command) || systemUses(code, binding.modifiers))
        return L(QStringLiteral("Snarveien er reservert av macOS. Velg en annen kombinasjon."));
    return std::nullopt;
}

}  // namespace ovinta
