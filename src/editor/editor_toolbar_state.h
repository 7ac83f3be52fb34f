#pragma once
// What the editor's toolbar shows and enables for the edit as it stands: its title, undo and
// redo, and the "Legg til modul" menu with the module each entry adds; with its sizes (points).
#include "model/gallery_card.h"
#include "model/gallery_module.h"

#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class GalleryEditor;

struct EditorToolbarState {
    static constexpr double spacing = 12;
    static constexpr double titleSize = 23;
    static constexpr double dividerHeight = 22;
    static constexpr double minimumSpace = 10;

    struct AddEntry {
        QString title;
        QString symbol;
        GalleryModule module = GalleryModule::music;
        std::optional<GalleryCard::Layout> layout;
        // A divider stands before this entry.
        bool dividerBefore = false;
    };

    QString title;
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool addEnabled = false;
    std::vector<AddEntry> addEntries;

    static EditorToolbarState of(const GalleryEditor& editor);

    static QString titleSymbol() { return QStringLiteral("square.grid.3x3"); }
};

}  // namespace ovinta
