/*
 * Derives a result's identity and title from whichever alternative its variant holds.
 */
#include "launcher/launcher_result.h"

namespace ovinta {

QString LauncherResult::id() const {
    if (auto* item = asItem()) return item->id();
    if (auto* rule = asRule()) return rule->id.toString(QUuid::WithoutBraces).toUpper();
    // Constant, so the row keeps its identity while the answer changes with each keystroke.
    return QStringLiteral("calculation");
}

QString LauncherResult::title() const {
    if (auto* item = asItem()) return item->name;
    if (auto* rule = asRule()) return rule->title();
    return *asCalculation();
}

}  // namespace ovinta
