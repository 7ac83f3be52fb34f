#pragma once
// The page "Søk og appstarter": the launcher's switches and sources, the application count with
// its rescan, the button that opens the search, the quick-choice sections, the Command-Space
// takeover with its hint, and the recorder of the launcher's own global shortcut with its save
// and remove buttons. Each row is bound to one property of the page's model.
#include "settings/launcher_bar_settings.h"
#include "settings/launcher_settings.h"
#include "settings/views/form_page.h"
#include "settings/views/launcher_bar_settings_view.h"

class QLabel;
class QProgressBar;

namespace ovinta {

class FormRow;
class FormSection;
class GlassButton;
class RuleKeyPickerView;
class SwitchControl;
class SymbolLabel;
struct PageArguments;
struct SettingsContext;

class LauncherSettingsView final : public FormPage {
    Q_OBJECT
public:
    explicit LauncherSettingsView(const SettingsContext& context, QWidget* parent = nullptr);
    ~LauncherSettingsView() override;

    static QWidget* make(const PageArguments& arguments);

    LauncherSettings& model() { return model_; }
    LauncherBarSettings& barModel() { return bar_; }
    LauncherBarSettingsView* barView() const { return barView_; }
    RuleKeyPickerView* recorder() const { return recorder_; }

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LauncherSettings model_;
    LauncherBarSettings bar_;
    FormSection* first_;
    SwitchControl* enabled_;
    FormRow* favoritesRow_;
    SwitchControl* favorites_;
    FormRow* rulesRow_;
    SwitchControl* rules_;
    FormRow* countRow_;
    QLabel* count_;
    QProgressBar* progress_;
    GlassButton* refresh_;
    QWidget* openRow_;
    LauncherBarSettingsView* barView_;
    FormSection* spotlight_;
    SwitchControl* takeover_;
    QLabel* conflict_;
    QWidget* activateRow_;
    GlassButton* activate_;
    FormSection* shortcut_;
    QLabel* active_;
    RuleKeyPickerView* recorder_;
    QWidget* problemRow_;
    SymbolLabel* problem_;
    GlassButton* save_;
    GlassButton* remove_;
};

}  // namespace ovinta
