/*
 * Works out how many window tiles fit in a strip row and how wide each becomes, sizes text and
 * pictures within limits, and turns selection and mode changes into scroll requests. Style, sizes
 * and state all come in as arguments. An empty optional means there is no counter to show or no
 * scroll to make.
 */
#include "boards/workspace_board_rules.h"

#include "appearance/panel_preview.h"
#include "boards/board_metrics.h"
#include "platform/workspace.h"

#include <algorithm>

namespace ovinta {

std::vector<GalleryEntry> WorkspaceBoardRules::previewEntries(const Workspace* workspace) {
    std::vector<GalleryEntry> out;
    const auto& examples = PanelPreview::examples();
    for (std::size_t i = 0; i < examples.size(); ++i) {
        GalleryEntry e;
        e.appIndex = int(i);
        e.name = examples[i].name;
        if (workspace) e.icon = workspace->iconForFile(examples[i].bundlePath);
        out.push_back(std::move(e));
    }
    return out;
}

double WorkspaceBoardRules::settingsFontSize(const GalleryStyle& style) {
    // Every 12 of icon size away from 76 shifts the font by one: text size 13 with icon size 100
    // gives 15. The clamp holds it within 10 to 21.
    return std::min(std::max(style.textSize() + (style.iconSize() - 76) / 12, 10.0), 21.0);
}

int WorkspaceBoardRules::stripCapacity(double width, const GalleryStyle& style, StripMode mode, int count) {
    int c = BoardMetrics::capacity(width, style);
    // An even row has no middle tile, so one is given up: capacity 6 becomes 5 for 10 entries but
    // stays 6 for 6. A capacity of 0 with entries becomes 1, not -1.
    if (mode != StripMode::standard && c % 2 == 0 && c < count) c = std::max(c - 1, 1);
    return c;
}

double WorkspaceBoardRules::cellWidth(double width, double gap, int capacity) {
    // A row of n tiles has n - 1 gaps: width 430, gap 10 and capacity 4 give 100.
    return capacity > 0 ? (width - gap * (capacity - 1)) / capacity : width;
}

std::optional<QString> WorkspaceBoardRules::counter(const GalleryStyle& style, int selected, int count) {
    if (!style.showCounter || count <= 0) return std::nullopt;
    return QStringLiteral("%1 av %2").arg(selected + 1).arg(count);
}

double WorkspaceBoardRules::expandedTileHeight(const GalleryStyle& style, double windowHeight) {
    // The window height is applied last, so it wins over the 115 minimum.
    return std::min(std::max(style.iconSize() + 2 * style.iconInset(), 115.0), windowHeight);
}

std::optional<WorkspaceBoardRules::Scroll> WorkspaceBoardRules::afterSelection(bool preview, bool hovered,
                                                                               bool expanded, int index) {
    if (preview || hovered) return std::nullopt;
    if (expanded) return Scroll{Scroll::Target::tile, index, false};
    return Scroll{Scroll::Target::strip, 0, true};
}

std::optional<WorkspaceBoardRules::Scroll> WorkspaceBoardRules::afterExpanding(bool expanded, int index) {
    if (!expanded) return std::nullopt;
    return Scroll{Scroll::Target::tile, index, false};
}

}  // namespace ovinta
