#pragma once
// An automation rule: a trigger (a key combination, or a new file in a watched folder) and the
// steps it runs in order. A rule carries every field whatever its trigger; only those of the
// current trigger are used. The list of rules is stored as one JSON array under
// "automations.rules.v1", read all or nothing.
#include "automation/action_step.h"
#include "runtime/enum_text.h"
#include "shortcuts/key_binding.h"
#include "shortcuts/shortcut_options.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

namespace ovinta {

struct AutomationRule {
    enum class Trigger { key, file };
    enum class FileKind { all, screenshot, image, movie };

    QUuid id = QUuid::createUuid();
    QString name;
    bool enabled = true;
    Trigger trigger = Trigger::key;
    KeyBinding binding;
    std::optional<QUrl> directory;
    FileKind fileKind = FileKind::all;
    std::vector<ActionStep> steps{ActionStep{}};

    // The trimmed name, or the steps' summaries joined by " → ".
    QString title() const;
    // The trigger line: "⌃⌥Mellomrom · Globalt", "Skjermbilder fra macOS · Desktop".
    QString summary() const;
    // Why the rule cannot be active, or none: its folder, its combination (against macOS, the
    // switcher's keys and the other enabled keyboard rules of `rules`, which may hold this one)
    // and its steps, the first failing check only.
    std::optional<QString> problem(const std::vector<AutomationRule>& rules, const ShortcutOptions& options,
                                   bool iso) const;

    bool operator==(const AutomationRule&) const = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("id", self.id);
        visit("name", self.name);
        visit("enabled", self.enabled);
        visit("trigger", self.trigger);
        visit("binding", self.binding);
        visit("directory", self.directory);
        visit("fileKind", self.fileKind);
        visit("steps", self.steps);
    }
};

template <>
struct EnumText<AutomationRule::Trigger> {
    static constexpr EnumCase<AutomationRule::Trigger> cases[] = {
        {AutomationRule::Trigger::key, u"Tastatursnarvei"},
        {AutomationRule::Trigger::file, u"Ny fil i mappe"},
    };
};

template <>
struct EnumText<AutomationRule::FileKind> {
    static constexpr EnumCase<AutomationRule::FileKind> cases[] = {
        {AutomationRule::FileKind::all, u"Alle filer"},
        {AutomationRule::FileKind::screenshot, u"Skjermbilder fra macOS"},
        {AutomationRule::FileKind::image, u"Bilder"},
        {AutomationRule::FileKind::movie, u"Videoer"},
    };
};

}  // namespace ovinta
