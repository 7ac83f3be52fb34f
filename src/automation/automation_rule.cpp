/*
 * Gives a rule its title and trigger line and finds the first reason why it cannot be active. The
 * check takes the trigger first, then the number of steps, then each step in order, so that order
 * decides which message the user sees. It changes nothing and looks at the disk anew on each call.
 */
#include "automation/automation_rule.h"

#include "runtime/localization.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace ovinta {

QString AutomationRule::title() const {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
    QStringList parts;
    for (const ActionStep& step : steps) parts << step.summary();
    // An unnamed rule with no steps has an empty title.
    return parts.join(QStringLiteral(" → "));
}

QString AutomationRule::summary() const {
    const QString separator = QStringLiteral(" · ");
    if (trigger == Trigger::file)
        return displayTitle(fileKind) + separator +
               (directory ? lastPathComponent(*directory) : L(QStringLiteral("Velg mappe")));
    return binding.label() + separator + displayTitle(binding.scope);
}

std::optional<QString> AutomationRule::problem(const std::vector<AutomationRule>& rules,
                                               const ShortcutOptions& options, bool iso) const {
    if (trigger == Trigger::file) {
        if (!directory || !directory->isLocalFile() || !QFileInfo(directory->toLocalFile()).isDir())
            return L(QStringLiteral("Velg en mappe å følge."));
        // Files of the movie kind cannot be copied as images, so that pair is refused in advance.
        // The kind for all files is let through, and a file that is no image then fails when the
        // step runs.
        auto image = std::find_if(steps.begin(), steps.end(), [](const ActionStep& s) { return s.kind == ActionStep::Kind::image; });
        if (image != steps.end() && fileKind == FileKind::movie)
            return L(QStringLiteral("Velg bilder eller skjermbilder for å kopiere et bilde."));
    } else {
        // Tested for a disabled rule too, unlike the comparison with other rules below.
        if (auto conflict = binding.conflict(options, iso)) return conflict;
        if (enabled) {
            for (const AutomationRule& other : rules) {
                // Two rules may share a combination while one of them is disabled. The identifier
                // is compared because the list can hold an older copy of this same rule.
                if (other.id == id || !other.enabled || other.trigger != Trigger::key) continue;
                if (binding.overlaps(other.binding))
                    return L(QStringLiteral("Snarveien brukes allerede av «%@»."), other.title());
            }
        }
    }
    if (steps.empty()) return L(QStringLiteral("Legg til minst én handling."));
    // Tells the steps that act on a file that they need no target of their own.
    const bool newFile = trigger == Trigger::file;
    for (const ActionStep& step : steps)
        if (auto problem = step.problem(newFile)) return problem;
    return std::nullopt;
}

}  // namespace ovinta
