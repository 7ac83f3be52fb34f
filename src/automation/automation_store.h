#pragma once
// The automation rules as the coordinator drives them: activated (their keyboard shortcuts
// handed to the coordinator's bindings callback), suspended, told that the keyboard filter
// stopped, and asked to run a rule. The rules themselves, their validation and their engine come
// with the automation subsystem; this store holds the keyboard shortcuts of the enabled rules.
// The operations are virtual so the coordinator's tests can record them. Main thread only.
#include "shortcuts/key_binding.h"
#include "shortcuts/rule_shortcut.h"
#include "shortcuts/shortcut_options.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class UserDefaults;

class AutomationStore : public QObject {
    Q_OBJECT
public:
    // Whether the launcher owns a binding.
    std::function<bool(const KeyBinding&)> reservedShortcut;
    // Hands the keyboard rules' shortcuts on; answers whether they are in effect.
    std::function<bool(const std::vector<RuleShortcut>&)> updateBindings;
    // What the rules are validated against.
    ShortcutOptions options;

    explicit AutomationStore(UserDefaults* defaults, QObject* parent = nullptr);

    virtual void activate();
    virtual void suspend();
    virtual void keyboardStopped();
    virtual void trigger(const QUuid& rule);

    // The enabled keyboard rules' shortcuts, in rule order.
    const std::vector<RuleShortcut>& shortcuts() const { return shortcuts_; }
    void setShortcuts(std::vector<RuleShortcut> shortcuts) { shortcuts_ = std::move(shortcuts); }
    int ruleCount() const { return int(shortcuts_.size()); }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    const std::optional<QString>& keyboardError() const { return keyboardError_; }

signals:
    void keyboardErrorChanged();

protected:
    void setKeyboardError(std::optional<QString> error);

    UserDefaults* defaults_;
    std::vector<RuleShortcut> shortcuts_;
    bool paused_ = false;
    std::optional<QString> keyboardError_;
};

}  // namespace ovinta
