#pragma once
// One result of the launcher's search: an application or favourite, the calculator's answer
// text, or an automation rule.
#include "automation/automation_rule.h"
#include "launcher/launch_item.h"

#include <QString>

#include <variant>

namespace ovinta {

struct LauncherResult {
    std::variant<LaunchItem, QString, AutomationRule> value;

    static LauncherResult item(LaunchItem item) { return {std::move(item)}; }
    static LauncherResult calculation(QString text) { return {std::move(text)}; }
    static LauncherResult rule(AutomationRule rule) { return {std::move(rule)}; }

    const LaunchItem* asItem() const { return std::get_if<LaunchItem>(&value); }
    const QString* asCalculation() const { return std::get_if<QString>(&value); }
    const AutomationRule* asRule() const { return std::get_if<AutomationRule>(&value); }

    // The item's standardized path, "calculation", or the rule's identifier.
    QString id() const;
    QString title() const;
};

}  // namespace ovinta
