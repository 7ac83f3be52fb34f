/*
 * Chooses between app items and window items for the row, so that a row's index means the same
 * thing to whoever handles the click. items() and takesChoices() both look at per-window focus and
 * at whether there are entries, so a change to one of these tests has to be made in the other. No
 * state is kept between calls.
 */
#include "boards/focus_row_content.h"

namespace ovinta {

std::vector<GalleryItem> FocusRowContent::items(const std::vector<GalleryItem>& apps,
                                                const std::vector<GalleryEntry>& entries, const GalleryStyle& style,
                                                bool preview) {
    if (preview || entries.empty()) return apps;
    const bool titles = style.showRowTitle();
    if (style.focus().perWindow) {
        std::vector<GalleryItem> rows;
        rows.reserve(entries.size());
        // One row per entry, in entry order, so a row's index is also its entry's index.
        for (const auto& e : entries) rows.push_back({e.icon, titles ? e.title() : e.name, std::nullopt, e.appIndex});
        return rows;
    }
    std::vector<GalleryItem> named = apps;
    if (!titles) return named;
    // An application's first window names it; an untitled one leaves the app name.
    std::vector<bool> seen(named.size(), false);
    for (const auto& e : entries) {
        // appIndex may be negative or past the end, so it is checked before the cast to size_t.
        if (e.number != 0 || e.appIndex < 0 || e.appIndex >= int(named.size())) continue;
        const auto i = std::size_t(e.appIndex);
        if (seen[i]) continue;
        // Marked before the title is tested, so an untitled first window is not replaced by a
        // later entry with number 0.
        seen[i] = true;
        if (e.window && !e.window->title.isEmpty()) named[i].name = e.window->title;
    }
    return named;
}

GallerySelection FocusRowContent::selection(int count, bool preview, const GallerySelection& live) {
    if (!preview) return live;
    GallerySelection s;
    s.index = count >= 2 ? 1 : 0;
    s.lastInputLocation = QPointF(0, 0);
    s.unwrappedIndex = 1;
    return s;
}

bool FocusRowContent::takesChoices(const std::vector<GalleryEntry>& entries, const GalleryStyle& style) {
    return !style.focus().perWindow || !entries.empty();
}

}  // namespace ovinta
