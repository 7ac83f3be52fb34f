#pragma once
// The automation rules and their engine. It owns the rule list and the paused flag (stored under
// "automations.rules.v1" and "automations.paused"), turns the valid enabled rules into active
// triggers on activate() (keyboard bindings handed to the coordinator's callback, one folder
// observer per watched folder), and runs a rule's steps when its trigger fires: one job per rule,
// which takes the rule's queued inputs one after another. It publishes each rule's problem, the
// time of each rule's last complete run and a warning when the keyboard rules are not in effect.
//
// Every save, removal, options change and access refresh rebuilds the active state: bindings and
// observers anew, problems recomputed. Main thread only. The coordinator's operations are virtual
// so its tests can record them.
#include "automation/automation_rule.h"
#include "automation/folder_observer.h"
#include "automation/step_runner.h"
#include "model/stored_json.h"
#include "runtime/task.h"
#include "shortcuts/key_binding.h"
#include "shortcuts/rule_shortcut.h"
#include "shortcuts/shortcut_options.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class EventSystem;
class Pasteboard;
class UserDefaults;
struct PlatformServices;

// What the store is built on; a test hands in fakes for the observer and the steps.
struct AutomationEnvironment {
    UserDefaults& defaults;
    Pasteboard& pasteboard;
    const EventSystem& events;  // whether the keyboard is ISO, asked on every check
    // Starts watching one folder; none when it cannot be watched (and when no maker is given).
    std::function<std::unique_ptr<FolderObserver>(FolderObserver::Request)> makeObserver;
    // Carries out the steps; without one no rule runs.
    std::shared_ptr<StepRunner> runner;

    // On the platform's services: folder observers over its folders, the action runner over its
    // workspace and child processes.
    static AutomationEnvironment of(const PlatformServices& platform);
};

class AutomationStore : public QObject {
    Q_OBJECT
public:
    // Whether the launcher holds a combination.
    std::function<bool(const KeyBinding&)> reservedShortcut;
    // Hands the active keyboard shortcuts on; answers whether they are in effect.
    std::function<bool(const std::vector<RuleShortcut>&)> updateBindings;
    // The switcher's keyboard options the rules are checked against.
    ShortcutOptions options;

    // Loads the stored rules and paused flag; activates nothing.
    explicit AutomationStore(AutomationEnvironment environment, QObject* parent = nullptr);
    ~AutomationStore() override;

    const std::vector<AutomationRule>& rules() const { return rules_; }
    bool paused() const { return paused_; }
    // Sets the flag only: whoever changes it stores it, suspends when pausing and activates.
    void setPaused(bool paused);
    const std::map<QUuid, QString>& problems() const { return problems_; }
    const std::map<QUuid, QDateTime>& completed() const { return completed_; }
    const std::optional<QString>& keyboardError() const { return keyboardError_; }
    int ruleCount() const { return int(rules_.size()); }

    // Why the rule cannot be active: the launcher holds its combination, or its own checks.
    std::optional<QString> problem(const AutomationRule& rule) const;
    // Replaces the rule with its id, or appends it; stores and activates.
    void save(const AutomationRule& rule);
    // Removes the rule; stores and activates.
    void deleteRule(const QUuid& id);

    // Rebuilds every active trigger from the rules and the paused flag.
    virtual void activate();
    // Stops what runs: observers, jobs with their queued inputs, and the tap's rule bindings.
    virtual void suspend();
    // macOS stopped the keyboard filter.
    virtual void keyboardStopped();
    // The shortcut of the rule with this id fired.
    virtual void trigger(const QUuid& id);

    // The rules the launcher may run by hand.
    std::vector<AutomationRule> manualRules() const;
    // Runs a rule chosen in the launcher; false when it is no longer one of manualRules().
    bool runManually(const AutomationRule& rule);

signals:
    void rulesChanged();
    void pausedChanged();
    void problemsChanged();
    void completedChanged();
    void keyboardErrorChanged();

private:
    struct Folder {
        QString key;  // the folder's standardized path
        std::unique_ptr<FolderObserver> observer;
    };

    void persist();
    void stopFolders();
    void run(const AutomationRule& rule, std::optional<QUrl> input);
    void endJob(const QUuid& id);
    void setProblem(const QUuid& id, std::optional<QString> problem);
    void setKeyboardError(std::optional<QString> error);
    static Task<void> job(QPointer<AutomationStore> store, AutomationRule rule, std::shared_ptr<StepRunner> runner);

    AutomationEnvironment env_;
    StoredJson<std::vector<AutomationRule>> stored_;
    std::vector<AutomationRule> rules_;
    bool paused_ = false;
    std::map<QUuid, QString> problems_;
    std::map<QUuid, QDateTime> completed_;
    std::optional<QString> keyboardError_;
    std::vector<Folder> folders_;
    std::map<QUuid, TaskHandle<void>> jobs_;
    std::map<QUuid, std::deque<std::optional<QUrl>>> pending_;
};

}  // namespace ovinta
