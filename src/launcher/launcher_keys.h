#pragma once
// What the launcher panel does with a key event before its search field sees it: the
// Command-digit quick choices, Return, Escape and the arrows, and the Command editing keys that a
// non-activating panel has no menu for. Everything else goes on: to the input method while it is
// composing, to the field or the application otherwise.
#include "platform/input_event.h"

#include <QStringView>

namespace ovinta {

struct LauncherKeyAction {
    enum class Kind {
        pass,         // normal dispatch: the field, the input method, or key equivalents
        swallow,      // handled, nothing happens (a repeat of a key that acts once)
        choose,       // the selected result
        dismiss,
        step,         // `value` is the offset
        quickChoice,  // `value` is the button's index
        selectAll,
        copy,
        paste,        // as plain text
        cut,
        undo,
    };
    Kind kind = Kind::pass;
    int value = 0;

    bool operator==(const LauncherKeyAction&) const = default;
};

struct LauncherKeys {
    static constexpr std::int64_t returnKey = 36, enter = 76, escape = 53, down = 125, up = 126;

    struct State {
        int buttons = 0;       // quick choices on the bar
        bool composing = false;  // the field editor holds marked text
        bool editing = true;     // the field editor is the first responder
    };

    // `characters` are those the key types without modifiers.
    static LauncherKeyAction action(const InputEvent& event, QStringView characters, const State& state);
};

}  // namespace ovinta
