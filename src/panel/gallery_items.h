#pragma once
// The application tiles of a session: one item per candidate application, and the row's window
// titles read in parallel (one Accessibility reader per application) once the row is shown.
#include "model/gallery_style.h"
#include "panel/gallery_item.h"
#include "platform/running_application.h"
#include "runtime/task.h"

#include <optional>
#include <vector>

namespace ovinta {

class Accessibility;

// Names fall back to "App"; the origin application reads "Aktiv nå", the tile at index 1
// "Forrige app" (the origin test first).
std::vector<GalleryItem> buildGalleryItems(const std::vector<RunningApplicationPtr>& apps, qint32 origin);

// Whether the row names its tiles by window title: the compact row with the title option on and
// captions shown.
bool readsRowTitles(const GalleryStyle& style);

// The items with each application's focused window title as its name (a missing or empty title
// keeps the name). None when the number of applications differs from the items or the task was
// cancelled.
Task<std::optional<std::vector<GalleryItem>>> readRowTitles(Accessibility& accessibility, std::vector<qint32> pids,
                                                            std::vector<GalleryItem> items);

}  // namespace ovinta
