/*
 * Reads the editor once to fill in the toolbar's title, its enabled flags and the entries of its
 * add menu.
 */
#include "editor/editor_toolbar_state.h"

#include "editor/gallery_editor.h"
#include "runtime/localization.h"

namespace ovinta {

EditorToolbarState EditorToolbarState::of(const GalleryEditor& editor) {
    EditorToolbarState s;
    s.title = L(editor.focus() ? "Rediger Fokus" : "Rediger Galleri");
    s.undoEnabled = editor.canUndo();
    s.redoEnabled = editor.canRedo();
    s.addEnabled = editor.layout().hasSpace();
    // These entries name no layout, which leaves that choice open.
    for (const auto& c : EnumText<GalleryModule>::cases)
        s.addEntries.push_back({ovinta::title(c.value), symbol(c.value), c.value, std::nullopt, false});
    // The last two entries add the same module and differ in the layout they ask for; the divider
    // sets them apart from the plain modules.
    s.addEntries.push_back(
        {L("Én fil eller mappe"), QStringLiteral("folder"), GalleryModule::files, GalleryCard::Layout::single, true});
    s.addEntries.push_back({L("Filer og mapper · 2 × 2"), QStringLiteral("square.grid.2x2"), GalleryModule::files,
                            GalleryCard::Layout::icons, false});
    return s;
}

}  // namespace ovinta
