#pragma once
// The "Oppførsel" page: the switcher toggle and start at login, the Accessibility section while
// the permission is missing, how a choice is made, the show delay and fades, auto-repeat, the
// keys' summary and the switcher's status. Drawn from BehaviorSettings; each row is bound to one
// of its values.
#include "settings/behavior_settings.h"

#include "settings/views/form_page.h"

class QLabel;

namespace ovinta {

class FormRow;
class FormSection;
class GlassButton;
class IconHoverSettingsView;
class LoginItemControlView;
class MeasureControl;
class StripSettingsView;
class SwitchControl;
class SwitcherToggle;
class TabRepeatSettingsView;

class BehaviorSettingsView : public FormPage {
    Q_OBJECT
public:
    explicit BehaviorSettingsView(const SettingsContext& context, QWidget* parent = nullptr);

    BehaviorSettings& model() { return model_; }
    SwitcherToggle* switcherToggle() const { return toggle_; }
    LoginItemControlView* loginControl() const { return login_; }
    FormSection* accessSection() const { return access_; }
    GlassButton* accessButton() const { return accessButton_; }
    FormRow* selectOnReleaseRow() const { return selectOnRelease_; }
    FormRow* pointerSelectsRow() const { return pointerSelects_; }
    FormRow* showQuitRow() const { return showQuit_; }
    MeasureControl* quitDelayRow() const { return quitDelay_; }
    FormSection* openingSection() const { return opening_; }
    MeasureControl* presentationDelayRow() const { return presentationDelay_; }
    QLabel* presentationDelayNote() const { return note_; }
    MeasureControl* fadeInRow() const { return fadeIn_; }
    MeasureControl* fadeOutRow() const { return fadeOut_; }
    TabRepeatSettingsView* tabRepeat() const { return tabRepeat_; }
    IconHoverSettingsView* iconHover() const { return iconHover_; }
    StripSettingsView* strip() const { return strip_; }
    QLabel* confirmationValue() const { return confirmation_; }
    GlassButton* customizeButton() const { return customize_; }
    QLabel* statusValue() const { return status_; }

private:
    void refresh();

    SettingsContext context_;
    BehaviorSettings model_;
    SwitcherToggle* toggle_;
    LoginItemControlView* login_;
    FormSection* access_;
    GlassButton* accessButton_;
    FormRow* selectOnRelease_;
    FormRow* pointerSelects_;
    FormRow* showQuit_;
    MeasureControl* quitDelay_;
    FormSection* opening_;
    MeasureControl* presentationDelay_;
    QLabel* note_;
    MeasureControl* fadeIn_;
    MeasureControl* fadeOut_;
    TabRepeatSettingsView* tabRepeat_;
    IconHoverSettingsView* iconHover_;
    StripSettingsView* strip_;
    QLabel* confirmation_;
    GlassButton* customize_;
    QLabel* status_;
};

}  // namespace ovinta
