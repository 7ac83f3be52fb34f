#pragma once
// The Apple Shortcut row of a rule step as plain state: the typed name, and the chooser's popover
// with its search text and the names loaded afresh on every opening (the load is cancelled when
// the popover closes). The popover shows exactly one of its four states. Main thread.
#include "automation/automation_error.h"
#include "runtime/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace ovinta {

class AppleShortcutField final : public QObject {
    Q_OBJECT
public:
    using Loader = std::function<Task<std::variant<QStringList, StepError>>()>;
    enum class Content { failed, list, empty, loading };

    static constexpr int popoverWidth = 305;
    static constexpr int popoverHeight = 230;
    static constexpr int popoverInset = 14;
    static constexpr int popoverSpacing = 10;

    AppleShortcutField(QString name, Loader loader, QObject* parent = nullptr);
    ~AppleShortcutField() override;

    const QString& name() const { return name_; }
    // What the user typed, kept as typed.
    void setName(const QString& name);

    bool showing() const { return showing_; }
    const std::optional<QStringList>& names() const { return names_; }
    bool failed() const { return failed_; }
    const QString& query() const { return query_; }
    void setQuery(const QString& query);

    Content content() const;
    // The loaded names that contain the search text (folded), in the loaded order.
    QStringList filtered() const;

    // "Velg …": an empty search and a fresh load.
    void open();
    // The popover went away without a choice.
    void close();
    // A row of the filtered list: replaces the name and closes.
    void choose(int row);

signals:
    void nameChanged();
    // The popover's state: showing, names, failure or search text.
    void changed();

private:
    Task<void> load();

    QString name_;
    Loader loader_;
    bool showing_ = false;
    std::optional<QStringList> names_;
    bool failed_ = false;
    QString query_;
    TaskHandle<void> loading_;
};

}  // namespace ovinta
