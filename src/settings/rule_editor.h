#pragma once
// The rule editor's working copy and everything the sheet decides from it: title and save
// button, the "Når" footer, each step's controls by its kind and the rule's trigger, the step
// operations, the clipboard footer, the problem line and the open panel's request for a location
// row. Nothing reaches the store before save(). Main thread.
#include "automation/automation_rule.h"
#include "platform/file_chooser.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

namespace ovinta {

class AutomationStore;

class RuleEditor final : public QObject {
    Q_OBJECT
public:
    static constexpr double width = 600;
    static constexpr double height = 630;
    // 630 high, or the main screen's visible height less 90 when that is smaller.
    static double sheetHeight(std::optional<double> visibleHeight);

    // What a step block shows below its kind picker, in order.
    enum class Control { shortcutField, passInputToggle, location, usesNewFile, folderWindowPicker };
    struct StepButtons {
        bool shown = false;        // two or more steps
        bool moveUpEnabled = false;
    };

    RuleEditor(AutomationRule rule, AutomationStore& store, QObject* parent = nullptr);

    const AutomationRule& rule() const { return rule_; }
    bool editing() const;
    QString title() const;
    QString saveTitle() const;
    std::optional<QString> problem() const;
    bool canSave() const { return !problem() && !recording_; }
    bool recording() const { return recording_; }
    void setRecording(bool recording);
    QString whenFooter() const;
    std::optional<QString> clipboardFooter() const;

    std::vector<Control> controls(const ActionStep& step) const;
    StepButtons buttons(const QUuid& step) const;
    static QString locationTitle(ActionStep::Kind kind);
    static bool showsFinderNote(const ActionStep& step);
    // The open panel for a location row of that kind showing `current`.
    static FileChooserRequest chooserRequest(ActionStep::Kind kind, const std::optional<QUrl>& current);
    static QString symbol(ActionStep::Kind kind);

    // Edits of the working copy.
    void setName(const QString& name);
    void setEnabled(bool enabled);
    void setTrigger(AutomationRule::Trigger trigger);
    void setDirectory(std::optional<QUrl> directory);
    void setFileKind(AutomationRule::FileKind kind);
    void setBinding(const KeyBinding& binding);
    void addStep();
    void moveUp(const QUuid& step);
    void remove(const QUuid& step);
    // A changed kind drops the step's target, input flag and window mode.
    void setKind(const QUuid& step, ActionStep::Kind kind);
    void setTarget(const QUuid& step, std::optional<QUrl> target);
    void setShortcutName(const QUuid& step, const QString& name);
    void setPassInput(const QUuid& step, bool pass);
    void setFolderWindow(const QUuid& step, ActionStep::FolderWindow mode);

    // Hands the working copy to the store; false (nothing stored) while saving is disabled.
    bool save();

signals:
    void changed();

private:
    ActionStep* step(const QUuid& id);
    void edited();

    AutomationRule rule_;
    AutomationStore& store_;
    bool recording_ = false;
};

}  // namespace ovinta
