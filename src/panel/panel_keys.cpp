/*
 * Turns a key event into an answer and keeps no state: one lookup serves the revealed panel, the
 * other the gallery editor. An answer tells apart whether the key is taken and what to run, so a
 * key can be swallowed with nothing to do.
 */
#include "panel/panel_keys.h"

namespace ovinta {

using namespace panel_keys;

PanelKeyAnswer panelKeyEquivalent(const PanelKeyEvent& e) {
    // Tested before the local `command` below hides the flag of the same name. Bits outside the
    // four modifiers, such as Caps Lock, are masked off first.
    if (!e.keyDown || (e.flags & modifiers) != command) return {};
    const QString c = e.charactersIgnoringModifiers;
    std::optional<PanelCommand> command;
    if (e.keyCode == keyQ || c == QStringLiteral("q"))
        command = PanelCommand::quitSelectedApp;
    else if (e.keyCode == keyComma || c == QStringLiteral(","))
        command = PanelCommand::openPanelSettings;
    if (!command) return {};
    return {true, e.isRepeat ? std::nullopt : command};
}

EditorKeyAnswer editorKey(const PanelKeyEvent& e, bool inspectorOpen) {
    if (!e.keyDown) return {};
    if (inspectorOpen) {
        if (e.keyCode == keyEscape) return {true, EditorCommand::closeInspector};
        return {};
    }
    const std::uint64_t m = e.flags & modifiers;
    const int k = e.keyCode;
    const bool once = !e.isRepeat;
    if (m == command && k == keyZ) return {true, EditorCommand::undo};
    // Held down, save stays taken but runs only once, while undo, redo and nudge repeat.
    if (m == command && k == keyS) return {true, once ? std::optional(EditorCommand::save) : std::nullopt};
    if (m == (shift | command) && k == keyZ) return {true, EditorCommand::redo};
    if (m == 0 && (k == keyReturn || k == keyEnter))
        return {true, once ? std::optional(EditorCommand::save) : std::nullopt};
    if (m == 0 && k == keyEscape) return {true, EditorCommand::discard};
    if (m == option) {
        switch (k) {
        case keyLeft: return {true, EditorCommand::nudge, -1, 0};
        case keyRight: return {true, EditorCommand::nudge, 1, 0};
        // The arrow's key code, not the event's keyDown flag; y grows downward in a nudge.
        case keyDown: return {true, EditorCommand::nudge, 0, 1};
        case keyUp: return {true, EditorCommand::nudge, 0, -1};
        default: break;
        }
    }
    return {};
}

}  // namespace ovinta
