#pragma once
// The state machine that turns the raw keyboard stream into switcher decisions: for every key
// down, key up and modifier change it answers whether the event is swallowed and what, if
// anything, the coordinator must do. It runs on the tap's thread under the tap's lock and only
// computes: its own fields and the instant it is given.
#include "shortcuts/rule_shortcut.h"
#include "platform/input_event.h"
#include "runtime/clock.h"
#include "shortcuts/shortcut_options.h"

#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace ovinta {

struct ShortcutFilter {
    // What the filter asks of the coordinator. `step` is the payload of cycle, repeatedStep,
    // arrow and extra; `rule` that of automation.
    struct Action {
        enum class Kind {
            automation,
            cycle,
            repeatedStep,
            arrow,
            extra,
            launcher,
            quitSelection,
            release,
            chooseOnRelease,
            commandTap,
            customKey,
            choose,
            cancel,
            outsideClick,
            dismiss,
            settings,
        };
        Kind kind = Kind::dismiss;
        int step = 0;
        QUuid rule;

        static Action automation(QUuid rule) { return {Kind::automation, 0, rule}; }
        static Action cycle(int step) { return {Kind::cycle, step, {}}; }
        static Action repeatedStep(int step) { return {Kind::repeatedStep, step, {}}; }
        static Action arrow(int step) { return {Kind::arrow, step, {}}; }
        static Action extra(int step) { return {Kind::extra, step, {}}; }
        static Action launcher() { return {Kind::launcher, 0, {}}; }
        static Action quitSelection() { return {Kind::quitSelection, 0, {}}; }
        static Action release() { return {Kind::release, 0, {}}; }
        static Action chooseOnRelease() { return {Kind::chooseOnRelease, 0, {}}; }
        static Action commandTap() { return {Kind::commandTap, 0, {}}; }
        static Action customKey() { return {Kind::customKey, 0, {}}; }
        static Action choose() { return {Kind::choose, 0, {}}; }
        static Action cancel() { return {Kind::cancel, 0, {}}; }
        static Action outsideClick() { return {Kind::outsideClick, 0, {}}; }
        static Action dismiss() { return {Kind::dismiss, 0, {}}; }
        static Action settings() { return {Kind::settings, 0, {}}; }

        bool operator==(const Action&) const = default;
    };

    // The navigation key now held down; drives the held-key repeat.
    struct NavigationHold {
        Instant start;               // when the key went down
        std::int64_t key = 0;
        std::uint64_t modifiers = 0;  // Shift, Control, Option, Command at that moment
        int step = 1;                 // +1 or -1; Shift can turn it while Tab is held
        bool isArrow = false;
        bool operator==(const NavigationHold&) const = default;
    };

    struct Result {
        bool block = false;
        std::optional<Action> action;
        bool operator==(const Result&) const = default;
    };

    // Configuration, written only by the main thread through the tap.
    bool selectOnRelease = true;
    std::vector<RuleShortcut> bindings;  // panel scope first, then global
    bool allowsSwitching = true;
    bool handlesSpotlight = false;
    ShortcutOptions options;
    bool isoKeyboard = false;

    // The session.
    std::optional<std::int64_t> pendingCommand;
    bool showing = false;
    std::optional<NavigationHold> heldNavigation;
    bool commandHeld = false;
    bool systemOwnsCommand = false;
    std::set<std::int64_t> consumed;
    std::optional<std::int64_t> blockedClick;

    // `type` is keyDown, keyUp or flagsChanged; any other type passes with no action. `now` is
    // the instant a navigation hold started at this event records.
    Result handle(InputEventType type, std::int64_t key, std::uint64_t flags, bool repeated, Instant now);
    // The same at the main executor's current instant.
    Result handle(InputEventType type, std::int64_t key, std::uint64_t flags, bool repeated);

    // Ends the session as far as the filter keeps it: no hold, not showing, Command not held, no
    // pending Command tap.
    void endSession();

private:
    Result keyDown(std::int64_t key, std::uint64_t flags, bool repeated, Instant now);
    Result keyUp(std::int64_t key);
    Result flagsChanged(std::int64_t key, std::uint64_t flags);
    Result generalPath(std::int64_t key, std::uint64_t flags, bool launcher, Instant now);
    Result startTabHold(int step, std::uint64_t masked, Instant now);
    bool consume(std::int64_t key);
    bool blockIfConsumed(std::int64_t key) const { return consumed.contains(key); }
};

}  // namespace ovinta
