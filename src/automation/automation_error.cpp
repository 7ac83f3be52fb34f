/*
 * Turns a failure into the text shown to the user: a fixed sentence for the runner's own errors,
 * the stored message for those of other layers, and nothing for a cancellation.
 */
#include "automation/automation_error.h"

#include "runtime/localization.h"

namespace ovinta {

QString localizedDescription(AutomationError error) {
    switch (error) {
    case AutomationError::invalidTarget: return L(QStringLiteral("Filen, mappen eller appen finnes ikke lenger."));
    case AutomationError::notImage: return L(QStringLiteral("Filen kunne ikke leses som et bilde."));
    case AutomationError::clipboardFailed: return L(QStringLiteral("Kunne ikke skrive til utklippstavlen."));
    case AutomationError::shortcutFailed:
        return L(QStringLiteral("Apple Snarveier klarte ikke å kjøre snarveien. Kontroller navn og tillatelser."));
    }
    return {};
}

QString StepError::localizedDescription() const {
    // The namespace is needed because the member of the same name hides the free function inside
    // the class.
    if (auto error = automation()) return ovinta::localizedDescription(*error);
    if (auto text = std::get_if<QString>(&reason_)) return *text;
    // A cancelled run is never shown.
    return {};
}

}  // namespace ovinta
