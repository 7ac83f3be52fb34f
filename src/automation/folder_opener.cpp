#include "automation/folder_opener.h"

#include "platform/workspace.h"
#include "runtime/localization.h"

namespace ovinta {

Task<std::optional<StepError>> WorkspaceFolderOpener::open(QUrl folder, ActionStep::FolderWindow) {
    if (workspace_.open(folder)) co_return std::nullopt;
    co_return StepError::message(L(QStringLiteral("Kunne ikke åpne %@."), lastPathComponent(folder)));
}

}  // namespace ovinta
