#pragma once
// The settings window's own key equivalents: Command-F finds, Command-W closes the window,
// Command-Q quits. They answer only to Command alone (no Shift, Option, Control, Caps Lock,
// Function, keypad or Help flag) and not while a sheet is attached; every other key goes on to
// the window's own handling (its focused field).
#include "platform/key_event.h"

#include <optional>

namespace ovinta {

struct SettingsKeys {
    enum class Action { find, close, quit };

    static std::optional<Action> action(const KeyEvent& event, bool sheetAttached);
};

}  // namespace ovinta
