/*
 * Passes the folder, the mode and the stored services to FinderEvents::open() and returns its
 * answer unchanged.
 */
#include "automation/folder_opener.h"

#include "automation/finder_events.h"

namespace ovinta {

Task<std::optional<StepError>> FinderFolderOpener::open(QUrl folder, ActionStep::FolderWindow mode) {
    auto opening = FinderEvents::open(std::move(folder), mode, workspace_, appleEvents_);
    co_return co_await std::move(opening);
}

}  // namespace ovinta
