#pragma once
// The Galleri board's own rules besides its geometry: the "Tilpass" button's font, the window
// strip's capacity and cell width, its counter, the all-windows grid's tiles, and where the
// board's scroll view goes when the selection or the expanded mode changes. Pure functions.
#include "model/gallery_style.h"
#include "model/strip_mode.h"
#include "windows/gallery_entry.h"

#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class Workspace;

struct WorkspaceBoardRules {
    // The board's header.
    static constexpr double headerHeight = 42;
    static constexpr double headerPadding = 7;
    static constexpr double headerSpacing = 18;
    static constexpr double titleSize = 26;
    // The padding inside a module tile's section.
    static constexpr double tilePadding = 16;
    // The strip section's inner margin, title bar and the space under it.
    static constexpr double stripPadding = 14;
    static constexpr double stripTitleHeight = 24;
    static constexpr double stripSpacing = 10;
    static constexpr double stripTitlePadding = 6;
    static constexpr double stripTitleSpacing = 12;
    // The app shortcut row's icons are this much smaller than the row.
    static constexpr double shortcutIconMargin = 24;

    static QString title() { return QStringLiteral("Mitt galleri"); }
    static QString shortcutsHint() { return QStringLiteral("⌘Tab  Neste vindu     ⇧⌘Tab  Forrige"); }

    // A preview's window entries: one per sample application, with its icon from `workspace`.
    static std::vector<GalleryEntry> previewEntries(const Workspace* workspace);
    // A preview's selection.
    static constexpr int previewSelection = 1;

    static double settingsFontSize(const GalleryStyle& style);

    // Window tiles per strip row in a strip of `width` showing `count` entries: the modes that
    // keep the selection in the middle get an odd number whenever not everything fits.
    static int stripCapacity(double width, const GalleryStyle& style, StripMode mode, int count);
    static double cellWidth(double width, double gap, int capacity);
    // "n av m"; none when the counter is off or there are no entries.
    static std::optional<QString> counter(const GalleryStyle& style, int selected, int count);
    // The picture height of a tile of the all-windows grid.
    static double expandedTileHeight(const GalleryStyle& style, double windowHeight);

    // Where the board's scroll view goes.
    struct Scroll {
        enum class Target { strip, tile };
        Target target = Target::strip;
        int index = 0;       // the tile, for Target::tile
        bool anchorTop = false;  // the strip section's top; else the least move that shows it
        friend bool operator==(const Scroll&, const Scroll&) = default;
    };
    // The selection moved: only a keyboard move (nothing hovered) scrolls, never in a preview.
    static std::optional<Scroll> afterSelection(bool preview, bool hovered, bool expanded, int index);
    // The expanded mode changed.
    static std::optional<Scroll> afterExpanding(bool expanded, int index);
};

}  // namespace ovinta
