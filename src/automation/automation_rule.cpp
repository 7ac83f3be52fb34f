#include "automation/automation_rule.h"

#include "runtime/localization.h"

#include <QStringList>

namespace ovinta {

QString AutomationRule::title() const {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
    QStringList parts;
    for (const ActionStep& step : steps) parts << step.summary();
    return parts.join(QStringLiteral(" → "));
}

QString AutomationRule::summary() const {
    const QString separator = QStringLiteral(" · ");
    if (trigger == Trigger::file)
        return displayTitle(fileKind) + separator +
               (directory ? lastPathComponent(*directory) : L(QStringLiteral("Velg mappe")));
    return binding.label() + separator + displayTitle(binding.scope);
}

}  // namespace ovinta
