/*
 * Decides for each keyboard event whether to swallow it and which action to report. Events enter
 * through handle, which splits them by type; keyDown deals with repeats and special keys first and
 * sends other fresh presses to generalPath, where rules and panel keys are matched. The session
 * fields carry state between events, so events must arrive in the order they happened. The
 * consumed set ties each key-up to its key-down, and endSession leaves it alone so that the key
 * that closed a session still has its key-up swallowed.
 */
#include "shortcuts/shortcut_filter.h"

#include "runtime/main_executor.h"

namespace ovinta {

namespace {

constexpr std::uint64_t commandAlone = EventFlags::command;
constexpr std::uint64_t commandShift = EventFlags::command | EventFlags::shift;
constexpr std::uint64_t commandOption = EventFlags::command | EventFlags::option;

bool hasCommand(std::uint64_t flags) { return flags & EventFlags::command; }
bool hasControlOrOption(std::uint64_t flags) { return flags & (EventFlags::control | EventFlags::option); }

using Result = ShortcutFilter::Result;
using Action = ShortcutFilter::Action;

Result pass() { return {false, std::nullopt}; }
Result blocked(std::optional<Action> action = std::nullopt) { return {true, std::move(action)}; }

}  // namespace

ShortcutFilter::Result ShortcutFilter::handle(InputEventType type, std::int64_t key, std::uint64_t flags,
                                              bool repeated) {
    return handle(type, key, flags, repeated, mainExecutor().now());
}

ShortcutFilter::Result ShortcutFilter::handle(InputEventType type, std::int64_t key, std::uint64_t flags,
                                              bool repeated, Instant now) {
    // The event that ends the hold passes too; filtering resumes with the next one.
    if (systemOwnsCommand) {
        // The system's own switcher has this Command hold; stay out of its way until it ends.
        if (type == InputEventType::flagsChanged && !hasCommand(flags)) systemOwnsCommand = false;
        return pass();
    }
    switch (type) {
    case InputEventType::keyDown: return keyDown(key, flags, repeated, now);
    case InputEventType::keyUp: return keyUp(key);
    case InputEventType::flagsChanged: return flagsChanged(key, flags);
    default: return pass();
    }
}

void ShortcutFilter::endSession() {
    heldNavigation.reset();
    showing = false;
    commandHeld = false;
    pendingCommand.reset();
}

// True when the key was not yet marked as swallowed, which tells a first press from a further one.
bool ShortcutFilter::consume(std::int64_t key) { return consumed.insert(key).second; }

ShortcutFilter::Result ShortcutFilter::keyUp(std::int64_t key) {
    if (heldNavigation && heldNavigation->key == key) heldNavigation.reset();
    // A swallowed key-down takes its key-up with it; a key-down that passed lets its key-up pass.
    return {consumed.erase(key) > 0, std::nullopt};
}

ShortcutFilter::Result ShortcutFilter::flagsChanged(std::int64_t key, std::uint64_t flags) {
    const std::uint64_t m = flags & EventFlags::modifiers;
    // A Tab hold survives Shift and just turns: ⌘ gives step 1, ⇧⌘ gives -1. Any other change from
    // the modifiers recorded at the start ends a hold, so releasing Command stops it.
    if (heldNavigation) {
        if (heldNavigation->key == KeyCode::tab && (m == commandAlone || m == commandShift))
            heldNavigation->step = m == commandAlone ? 1 : -1;
        else if (heldNavigation->modifiers != m)
            heldNavigation.reset();
    }
    // A Command tap spans two events: the press stores the key code below, and the release must
    // bring the same code with no modifiers left. The comparison has to come before the reset. A
    // key-down in between clears the pending key, so a shortcut such as ⌘K does not count as a
    // tap.
    const bool tap = pendingCommand == key && m == 0;
    pendingCommand.reset();
    if (!showing) return pass();
    // The flag stays set while a second Command key is down, so this runs when the last one goes
    // up. Without selectOnRelease the session stays open, and clearing commandHeld is what allows
    // Command taps from then on. The release itself is not swallowed.
    if (commandHeld && !hasCommand(flags)) {
        commandHeld = false;
        if (selectOnRelease) {
            endSession();
            return {false, Action::chooseOnRelease()};
        }
        return {false, Action::release()};
    }
    if (!commandHeld && !selectOnRelease && accepts(options.commandTap, key)) {
        if (tap) {
            endSession();
            return {false, Action::commandTap()};
        }
        if (m == commandAlone) pendingCommand = key;
    }
    return pass();
}

// Marks the session as open right here, so the next event is already judged as belonging to it.
ShortcutFilter::Result ShortcutFilter::startTabHold(int step, std::uint64_t masked, Instant now) {
    showing = true;
    commandHeld = true;
    heldNavigation = NavigationHold{now, KeyCode::tab, masked, step, false};
    consume(KeyCode::tab);
    return blocked(Action::cycle(step));
}

// The branches run from the most specific key to the general case. After the Force Quit check, a
// repeat gives no action and does not reach generalPath; outside the special cases it is swallowed
// exactly when its key is in the consumed set.
ShortcutFilter::Result ShortcutFilter::keyDown(std::int64_t key, std::uint64_t flags, bool repeated,
                                               Instant now) {
    const std::uint64_t m = flags & EventFlags::modifiers;
    pendingCommand.reset();

    // Force Quit belongs to the system.
    if (key == KeyCode::escape && m == commandOption) {
        // This key-down passes, so an old mark must go or the matching key-up would be swallowed.
        consumed.erase(KeyCode::escape);
        if (showing) {
            endSession();
            return {false, Action::dismiss()};
        }
        return pass();
    }

    if (key == KeyCode::tab && allowsSwitching) {
        if (m == commandAlone || m == commandShift) {
            if (repeated) {
                consume(key);
                return blocked();
            }
            return startTabHold(m == commandAlone ? 1 : -1, m, now);
        }
        // Reached with other modifiers than ⌘ or ⇧⌘ while the session counts Command as held. With
        // Control or Option a rule may claim the key; otherwise Tab still cycles, backwards with
        // Shift.
        if (commandHeld) {
            if (repeated) {
                if (hasControlOrOption(flags)) return {blockIfConsumed(key), std::nullopt};
                consume(key);
                return blocked();
            }
            heldNavigation.reset();
            if (!hasControlOrOption(flags)) return startTabHold((flags & EventFlags::shift) ? -1 : 1, m, now);
            return generalPath(key, flags, false, now);
        }
        if (repeated) return {blockIfConsumed(key), std::nullopt};
        return generalPath(key, flags, false, now);
    }

    if (key == KeyCode::space && handlesSpotlight) {
        if (repeated) {
            if (m == commandAlone) {
                consume(key);
                return blocked();
            }
            return {blockIfConsumed(key), std::nullopt};
        }
        // Exactly ⌘Space is the launcher; ⌥⌘Space, for one, is matched as an ordinary key.
        return generalPath(key, flags, m == commandAlone, now);
    }

    if (showing && m == commandAlone) {
        if (repeated) {
            if (key == KeyCode::q) {
                consume(key);
                return blocked();
            }
            return {blockIfConsumed(key), std::nullopt};
        }
        heldNavigation.reset();
        // Q skips generalPath, which would clear its consumed mark and with it the knowledge that
        // Q is already down.
        if (key == KeyCode::q) {
            // One quit per press, however long Q stays down.
            bool first = consume(key);
            return blocked(first ? std::optional(Action::quitSelection()) : std::nullopt);
        }
        return generalPath(key, flags, false, now);
    }

    if (repeated) return {blockIfConsumed(key), std::nullopt};
    return generalPath(key, flags, false, now);
}

// Handles a fresh press in order of precedence: launcher, settings, rules, then the keys of the
// open panel. The old hold and the key's consumed mark are cleared first, so a branch that
// swallows the key must mark it again to swallow its key-up.
ShortcutFilter::Result ShortcutFilter::generalPath(std::int64_t key, std::uint64_t flags, bool launcher,
                                                   Instant now) {
    const std::uint64_t m = flags & EventFlags::modifiers;
    const bool open = showing;
    heldNavigation.reset();
    consumed.erase(key);

    const RuleShortcut* rule = nullptr;
    for (const auto& shortcut : bindings) {
        const KeyBinding& b = shortcut.binding;
        // Modifiers must match exactly: a rule for ⌘K ignores ⇧⌘K. The first match wins, so the
        // order of bindings decides between overlapping rules.
        if (!b.key || b.key->code != key || b.modifiers != m) continue;
        if (b.scope != KeyBinding::Scope::global && !open) continue;
        if (hasCommand(flags) && !b.fitsCommandSide(flags)) continue;
        rule = &shortcut;
        break;
    }

    if (launcher) {
        endSession();
        consume(key);
        return blocked(Action::launcher());
    }
    if (m == commandAlone && open && key == KeyCode::comma) {
        endSession();
        consume(key);
        return blocked(Action::settings());
    }
    if (rule) {
        QUuid id = rule->id;
        endSession();
        consume(key);
        return blocked(Action::automation(id));
    }
    // Rules above work without an open panel or switching; everything below needs both.
    if (!allowsSwitching || !open) return pass();

    if (m == 0 && !selectOnRelease && options.confirmKey && options.confirmKey->code == key) {
        endSession();
        consume(key);
        return blocked(Action::customKey());
    }
    if (m == commandAlone || (m == 0 && !selectOnRelease)) {
        if (auto step = options.extraStep(key, hasCommand(flags), isoKeyboard)) {
            // A step without Command moves once and starts no hold. With Command, commandHeld is
            // set so that its release is noticed even if the session began without it.
            if (hasCommand(flags)) {
                commandHeld = true;
                heldNavigation = NavigationHold{now, key, m, *step, false};
            }
            consume(key);
            return blocked(Action::extra(*step));
        }
    }
    // The key goes to the front application, but the session stays open.
    if (hasControlOrOption(flags)) return pass();

    if (key == KeyCode::rightArrow || key == KeyCode::downArrow || key == KeyCode::leftArrow ||
        key == KeyCode::upArrow) {
        int step = (key == KeyCode::rightArrow || key == KeyCode::downArrow) ? 1 : -1;
        heldNavigation = NavigationHold{now, key, m, step, true};
        consume(key);
        return blocked(Action::arrow(step));
    }
    if (key == KeyCode::returnKey || key == KeyCode::keypadEnter) {
        consume(key);
        // When Return does not confirm, it is still swallowed and the panel stays open.
        if (selectOnRelease || options.returnEnabled) {
            endSession();
            return blocked(Action::choose());
        }
        return blocked();
    }
    if (key == KeyCode::escape) {
        endSession();
        consume(key);
        return blocked(Action::cancel());
    }
    // Not ours: the session ends and the key reaches the front application.
    endSession();
    return {false, Action::dismiss()};
}

}  // namespace ovinta
