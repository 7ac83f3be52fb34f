#include "automation/automation_store.h"

#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

AutomationStore::AutomationStore(UserDefaults* defaults, QObject* parent) : QObject(parent), defaults_(defaults) {}

void AutomationStore::activate() {
    setKeyboardError(std::nullopt);
    if (paused_) return;
    const bool inEffect = updateBindings ? updateBindings(shortcuts_) : shortcuts_.empty();
    const bool global = std::any_of(shortcuts_.begin(), shortcuts_.end(), [](const RuleShortcut& s) {
        return s.binding.scope == KeyBinding::Scope::global;
    });
    if (!inEffect && global)
        setKeyboardError(L(QStringLiteral("Globale snarveier er ikke aktive. Kontroller Tilgjengelighet under Oppførsel.")));
}

void AutomationStore::suspend() {}

void AutomationStore::keyboardStopped() {
    if (paused_ || shortcuts_.empty()) return;
    setKeyboardError(L(QStringLiteral("macOS stoppet tastaturfilteret. Start reglene på nytt.")));
}

void AutomationStore::trigger(const QUuid&) {}

void AutomationStore::setKeyboardError(std::optional<QString> error) {
    if (error == keyboardError_) return;
    keyboardError_ = std::move(error);
    emit keyboardErrorChanged();
}

}  // namespace ovinta
