#pragma once
// What the centre row of the Fokus board shows: its items (the app items, or one per window row
// when Fokus switches windows) and its selection. Plain functions of their arguments.
#include "model/gallery_style.h"
#include "panel/gallery_item.h"
#include "panel/gallery_selection.h"
#include "windows/gallery_entry.h"

#include <vector>

namespace ovinta {

struct FocusRowContent {
    // `entries`: the window catalog. A preview, or a catalog not yet published, shows `apps`.
    static std::vector<GalleryItem> items(const std::vector<GalleryItem>& apps,
                                          const std::vector<GalleryEntry>& entries, const GalleryStyle& style,
                                          bool preview);
    // A preview stands on the second item; a live row shows the switcher's selection.
    static GallerySelection selection(int count, bool preview, const GallerySelection& live);
    // Whether a click or hover on the row reaches the switcher: a window-switching row that
    // still shows the app items (its catalog not yet published) would have its application
    // indices read as window indices.
    static bool takesChoices(const std::vector<GalleryEntry>& entries, const GalleryStyle& style);
};

}  // namespace ovinta
