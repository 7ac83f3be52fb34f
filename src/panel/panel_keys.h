#pragma once
// The switcher panel's own keys: the key equivalents of the revealed panel (Command-Q,
// Command-comma) and the gallery editor's key table. macOS virtual key codes and flag bits.
#include <QString>

#include <cstdint>
#include <optional>

namespace ovinta {

struct PanelKeyEvent {
    bool keyDown = true;
    int keyCode = 0;
    std::uint64_t flags = 0;  // modifier flag bits
    QString charactersIgnoringModifiers;
    bool isRepeat = false;
};

namespace panel_keys {
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
inline constexpr std::uint64_t modifiers = shift | control | option | command;

inline constexpr int keyS = 1;
inline constexpr int keyZ = 6;
inline constexpr int keyQ = 12;
inline constexpr int keyReturn = 36;
inline constexpr int keyComma = 43;
inline constexpr int keyEscape = 53;
inline constexpr int keyEnter = 76;
inline constexpr int keyLeft = 123;
inline constexpr int keyRight = 124;
inline constexpr int keyDown = 125;
inline constexpr int keyUp = 126;
}  // namespace panel_keys

// A key equivalent of the revealed panel.
enum class PanelCommand { quitSelectedApp, openPanelSettings };

struct PanelKeyAnswer {
    bool taken = false;
    // What to run; none on an auto-repeat of a key that is still taken.
    std::optional<PanelCommand> command;
};

// Command-Q and Command-comma with Command as the only modifier among Shift, Control, Option
// and Command (the caller checks that the panel is revealed and its coordinator exists).
PanelKeyAnswer panelKeyEquivalent(const PanelKeyEvent& event);

enum class EditorCommand { closeInspector, undo, redo, save, discard, nudge };

struct EditorKeyAnswer {
    bool taken = false;
    std::optional<EditorCommand> command;
    int x = 0;  // the nudge
    int y = 0;
};

// The gallery editor's keys (the caller checks that an editor is open). With the card inspector
// open only Escape is taken, and it closes the inspector.
EditorKeyAnswer editorKey(const PanelKeyEvent& event, bool inspectorOpen);

}  // namespace ovinta
