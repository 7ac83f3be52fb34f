#pragma once
// The rule editor sheet, window-modal on the settings window: header with "Aktiv", the form
// ("Navn", "Når", "Gjør dette" with one block per step) and the footer with the problem line,
// "Avbryt" (Escape) and "Lagre"/"Opprett" (Return). Drawn from RuleEditor; the form is rebuilt
// after every change of its shape, the footer after every edit.
#include "settings/apple_shortcut_field.h"
#include "settings/rule_editor.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ovinta {

class ActionRunner;
class AppleShortcutField;
class FileChooser;
class GlassButton;
class RuleKeyPickerView;
class Workspace;

class RuleEditorView final : public QDialog {
    Q_OBJECT
public:
    struct Services {
        FileChooser* chooser = nullptr;
        // The main screen's visible height; none without a main screen.
        std::optional<double> visibleHeight;
        // Lists the user's Apple Shortcuts; empty: the list cannot be loaded.
        std::function<Task<std::variant<QStringList, StepError>>()> shortcutNames;
        // The key recorder tells the coordinator; empty: nobody is told.
        std::function<void(bool)> recordingShortcut;
        // Tells the recorder when this application stops being the active one; none: never.
        Workspace* workspace = nullptr;
    };

    RuleEditorView(std::unique_ptr<RuleEditor> editor, Services services, QWidget* window);
    ~RuleEditorView() override;

    RuleEditor& editor() { return *editor_; }
    GlassButton* saveButton() const { return save_; }
    GlassButton* cancelButton() const { return cancel_; }
    QLabel* problemLine() const { return problem_; }
    // The key recorder of a keyboard rule; none for a folder rule.
    RuleKeyPickerView* keyPicker() const;

    // Centred over the top of its window, as a sheet hangs.
    void place();

signals:
    // The sheet closed, saved or not.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void follow();
    void trySave();
    QWidget* whenSection();
    QWidget* stepsSection();
    QWidget* stepBlock(const ActionStep& step);
    QWidget* location(const QString& title, const std::optional<QUrl>& url, ActionStep::Kind kind,
                      std::function<void(QUrl)> chosen);

    std::unique_ptr<RuleEditor> editor_;
    Services services_;
    QLabel* title_;
    QScrollArea* scroll_;
    QWidget* form_ = nullptr;
    QLabel* problem_;
    GlassButton* cancel_;
    GlassButton* save_;
    std::vector<std::unique_ptr<AppleShortcutField>> shortcutFields_;
    QPointer<RuleKeyPickerView> keyPicker_;
};

}  // namespace ovinta
