#pragma once
// The "Automatiseringer" page as plain state: which layout shows, the rows grouped by trigger with
// their symbol, title, summary and status line, the pause button, the keyboard-error row, and the
// page's three pieces of state (the rule in the editor, the rule waiting for delete confirmation,
// the activation warning). Every change of the rules goes through the store. Main thread.
#include "automation/automation_rule.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class AutomationStore;
class UserDefaults;

class AutomationSettings final : public QObject {
    Q_OBJECT
public:
    struct Status {
        QString text;
        bool problem = false;  // the problem label with its symbol; else the last run
        bool operator==(const Status&) const = default;
    };
    struct Row {
        QUuid id;
        QString symbol;
        QString title;
        QString summary;
        std::optional<Status> status;
        bool enabled = false;
        QString editHelp;     // "Rediger …"
        QString enableLabel;  // "Aktiver …"
        QString menuLabel;    // "Valg for …"
    };
    struct Section {
        AutomationRule::Trigger trigger;
        QString header;
        std::vector<Row> rows;
    };
    struct Access {
        std::function<bool()> trusted;        // as the system answers now
        std::function<void()> requestAccess;  // the prompt, then waits for the permission
        std::function<void()> refreshAccess;  // re-reads it and re-activates the rules
    };

    AutomationSettings(AutomationStore& store, UserDefaults& defaults, Access access, QObject* parent = nullptr);

    AutomationStore& store() const { return store_; }

    // No rules: the empty layout alone.
    bool empty() const;
    QString pauseTitle() const;
    QString pauseSymbol() const;
    std::optional<QString> keyboardError() const;
    // The triggers' sections in case order, only those with rules, rules in the store's order.
    std::vector<Section> sections() const;
    Row row(const AutomationRule& rule) const;
    static QString symbol(const AutomationRule& rule);

    // The page's state.
    const std::optional<AutomationRule>& editor() const { return editor_; }
    const std::optional<AutomationRule>& deletion() const { return deletion_; }
    const std::optional<QString>& warning() const { return warning_; }
    QString deletionMessage() const;

    // Actions.
    void newRule(AutomationRule::Trigger trigger);
    void edit(const QUuid& id);
    void duplicate(const QUuid& id);
    void setEnabled(const QUuid& id, bool enabled);
    void togglePause();
    void retry();
    void askToDelete(const QUuid& id);
    void confirmDeletion();
    void closeEditor();
    void closeDeletion();
    void closeWarning();

    void setLocale(const QLocale& locale) { locale_ = locale; }

signals:
    // Anything the page shows changed: the store's state or the page's own.
    void changed();

private:
    const AutomationRule* find(const QUuid& id) const;

    AutomationStore& store_;
    UserDefaults& defaults_;
    Access access_;
    QLocale locale_;
    std::optional<AutomationRule> editor_;
    std::optional<AutomationRule> deletion_;
    std::optional<QString> warning_;
};

}  // namespace ovinta
