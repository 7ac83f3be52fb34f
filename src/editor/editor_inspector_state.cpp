/*
 * Derives everything the inspector displays from the editor's current layout, selection and mode,
 * without changing the editor. Possible actions are tried out on the layout: nudges, growth and
 * reset each yield a candidate board, and comparing it with the present one decides what is
 * enabled. The state is a snapshot and goes stale with the next edit or change of selection.
 * stepped() later turns a stepper's new value into a board.
 */
#include "editor/editor_inspector_state.h"

#include "editor/gallery_editor.h"
#include "runtime/localization.h"

namespace ovinta {

namespace {

using Edit = GalleryArrangement::Edit;

// Finds the reach by asking for 4 more columns or 5 more rows and reading back the size the tile
// gets; the probe is then dropped.
EditorInspectorState::Stepper stepper(const GalleryEditor& editor, const GalleryArrangement::Tile& tile, Edit edit) {
    EditorInspectorState::Stepper s;
    s.edit = edit;
    const bool wide = edit == Edit::width;
    s.value = wide ? tile.width : tile.height;
    // Grown by the whole board, as far as the collision rules let it.
    const GalleryArrangement probe = editor.layout().editing(tile.id, edit, wide ? 4 : 0, wide ? 0 : 5, editor.focus());
    const GalleryArrangement::Tile* grown = probe.tile(tile.id);
    const qint64 reach = grown ? (wide ? grown->width : grown->height) : s.value;
    // The upper end never falls below the present size. A tile of width 2 whose probe comes back
    // at 4 may grow to 4; one that stays at 2 gets upper 2, and canIncrease() is false.
    s.upper = std::max(reach, s.value);
    s.label = L(wide ? "Bredde " : "Høyde ") + QString::number(s.value);
    return s;
}

}  // namespace

QString EditorInspectorState::configureTitle() { return L("Tilpass kort"); }
QString EditorInspectorState::windowsHintText() { return L("Vinduer kan flyttes som en hel rad."); }
QString EditorInspectorState::fullText() { return L("Rutenettet er fullt"); }
QString EditorInspectorState::resetTitle() { return L("Tilbakestill plassering"); }
QString EditorInspectorState::hideTitle() { return L("Skjul modul"); }
QString EditorInspectorState::duplicateMenuTitle() { return L("Dupliser eller del"); }

EditorInspectorState EditorInspectorState::of(const GalleryEditor& editor) {
    EditorInspectorState s;
    const bool focus = editor.focus();
    const GalleryArrangement& layout = editor.layout();
    const GalleryArrangement::Block& selection = editor.selection();
    const bool locked = focus && selection.isWindows();

    if (selection.isWindows()) {
        s.leading = locked ? Leading::lockedRow : Leading::windows;
        s.leadingTitle = locked ? L("Midtraden er låst") : selection.title();
        s.leadingSymbol = locked ? QStringLiteral("lock") : selection.symbol();
    } else {
        s.leading = Leading::configure;
        s.leadingTitle = configureTitle();
        s.leadingSymbol = QStringLiteral("slider.horizontal.3");
    }

    const struct {
        const char* title;
        const char* symbol;
        qint64 x, y;
    } arrows[] = {{"Til venstre (⌥←)", "arrow.left", -1, 0},
                  {"Opp (⌥↑)", "arrow.up", 0, -1},
                  {"Ned (⌥↓)", "arrow.down", 0, 1},
                  {"Til høyre (⌥→)", "arrow.right", 1, 0}};
    for (const auto& a : arrows) {
        Nudge n{L(a.title), QString::fromUtf8(a.symbol), a.x, a.y, editor.nudged(a.x, a.y), false};
        // A target equal to the layout means that the nudge would change nothing, so its arrow is
        // disabled. The locked row disables all four whatever their targets are.
        n.enabled = !locked && n.target != layout;
        s.nudges.push_back(std::move(n));
    }

    // Stays null for the window row and for a selection the layout does not hold; the steppers
    // then keep their defaults of 1 and 1, which allow no step either way.
    const GalleryArrangement::Tile* tile = selection.isWindows() ? nullptr : layout.tile(selection);
    s.tools = tile != nullptr;
    if (tile) {
        s.widthStepper = stepper(editor, *tile, Edit::width);
        s.heightStepper = stepper(editor, *tile, Edit::height);
        if (focus) s.contentModule = tile->module();
        // Only the plain copy depends on free space. The split entries leave out the last field
        // and so keep its default, enabled, even on a full grid. A tile of 2 × 1 gets the plain
        // copy and the side-by-side split.
        s.duplicates.push_back(
            {Duplicate::plain, L("Dupliser"), QStringLiteral("plus.square.on.square"), layout.hasSpace()});
        if (tile->width >= 2)
            s.duplicates.push_back(
                {Duplicate::sideBySide, L("Del i to ved siden av hverandre"), QStringLiteral("rectangle.split.2x1")});
        if (tile->height >= 2)
            s.duplicates.push_back(
                {Duplicate::stacked, L("Del i to over hverandre"), QStringLiteral("rectangle.split.1x2")});
        s.hideShowsTitle = !focus;
    }
    s.windowsHint = !focus && !tile;
    s.fullNotice = !focus && !layout.hasSpace();
    s.resetTarget = layout.resettingPositions(focus);
    s.resetEnabled = s.resetTarget != layout;
    return s;
}

// Editing works with differences, so going from 2 to 4 asks for +2 and from 2 to 1 for -1. The
// difference is applied to the current selection and layout, so the stepper must come from a state
// computed for exactly these.
GalleryArrangement EditorInspectorState::stepped(const GalleryEditor& editor, const Stepper& stepper, qint64 to) {
    const qint64 change = to - stepper.value;
    const bool wide = stepper.edit == Edit::width;
    return editor.layout().editing(editor.selection(), stepper.edit, wide ? change : 0, wide ? 0 : change,
                                   editor.focus());
}

}  // namespace ovinta
