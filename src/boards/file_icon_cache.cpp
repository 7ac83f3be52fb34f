/*
 * Answers icon requests from a per-path table and asks the workspace only on a miss.
 */
#include "boards/file_icon_cache.h"

#include "platform/workspace.h"

namespace ovinta {

QImage FileIconCache::icon(const QString& path) {
    if (!workspace_) return {};
    if (auto it = icons_.constFind(path); it != icons_.constEnd()) return *it;
    ++lookups_;
    QImage image = workspace_->iconForFile(path);
    // Null images are stored too, so a path without an icon is not looked up again.
    icons_.insert(path, image);
    return image;
}

}  // namespace ovinta
