#pragma once
// The "Automatiseringer" page: the empty layout or the list of rules by trigger, drawn from
// AutomationSettings and rebuilt whenever it changes; the delete confirmation and the activation
// warning as alerts on the settings window.
#include "settings/automation_settings.h"
#include "settings/views/rule_editor_view.h"
#include "settings/views/settings_alert.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace ovinta {

struct PageArguments;


class AutomationSettingsView final : public QWidget {
    Q_OBJECT
public:
    AutomationSettingsView(std::unique_ptr<AutomationSettings> model, RuleEditorView::Services services,
                           QWidget* parent = nullptr);
    ~AutomationSettingsView() override;
    static QWidget* make(const PageArguments& arguments);

    AutomationSettings& model() { return *model_; }
    // The open alert, when one shows.
    SettingsAlert* alert() const { return alert_; }
    // The open editor sheet, when one shows.
    RuleEditorView* editorSheet() const { return sheet_; }

private:
    void rebuild();
    void followAlerts();
    QWidget* emptyLayout();
    QWidget* listLayout();
    QWidget* ruleRow(const AutomationSettings::Row& row);

    std::unique_ptr<AutomationSettings> model_;
    RuleEditorView::Services services_;
    QPointer<RuleEditorView> sheet_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QPointer<SettingsAlert> alert_;
    bool rebuilding_ = false;
};

}  // namespace ovinta
