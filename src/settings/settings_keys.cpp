/*
 * Maps a key-down event to one of the settings window's actions, or to nothing so that the event
 * can go on.
 */
#include "settings/settings_keys.h"

#include "platform/input_event.h"

namespace ovinta {

std::optional<SettingsKeys::Action> SettingsKeys::action(const KeyEvent& event, bool sheetAttached) {
    struct Entry {
        char16_t character;
        Action action;
    };
    static constexpr Entry table[] = {{u'f', Action::find}, {u'w', Action::close}, {u'q', Action::quit}};
    if (!event.keyDown || sheetAttached) return std::nullopt;
    // Bits outside the mask are dropped before the exact comparison, so they cannot defeat a
    // match.
    if ((event.flags & deviceIndependentFlags) != EventFlags::command) return std::nullopt;
    if (event.charactersIgnoringModifiers.size() != 1) return std::nullopt;
    for (const auto& e : table)
        if (event.charactersIgnoringModifiers.front() == QChar(e.character)) return e.action;
    return std::nullopt;
}

}  // namespace ovinta
