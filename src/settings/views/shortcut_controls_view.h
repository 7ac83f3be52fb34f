#pragma once
// The "Snarveier" page: the fixed keys, the extra backwards navigation with its own key, how a
// choice is confirmed, and the capture sheet that records a key. Drawn from ShortcutControls.
#include "settings/shortcut_controls.h"
#include "settings/views/key_capture_sheet.h"

#include <QPointer>
#include "settings/views/form_page.h"

namespace ovinta {

class FormRow;
class FormSection;
class GlassButton;
class PopUpPicker;
class SegmentedPicker;
class SwitchControl;

class ShortcutControlsView : public FormPage {
    Q_OBJECT
public:
    explicit ShortcutControlsView(SwitcherPreferences& preferences, QWidget* parent = nullptr);
    ~ShortcutControlsView() override;

    ShortcutControls& model() { return model_; }
    PopUpPicker* backPicker() const { return back_; }
    GlassButton* backKeyButton() const { return backKey_; }
    FormSection* confirmSection() const { return confirm_; }
    SegmentedPicker* choosePicker() const { return choose_; }
    FormRow* returnRow() const { return returnRow_; }
    SwitchControl* returnSwitch() const { return return_; }
    FormRow* commandTapRow() const { return commandTapRow_; }
    PopUpPicker* commandTapPicker() const { return commandTap_; }
    FormRow* confirmKeyRow() const { return confirmKeyRow_; }
    GlassButton* confirmKeyButton() const { return confirmKey_; }
    GlassButton* clearConfirmKeyButton() const { return clearConfirmKey_; }
    // The open sheet, none while no key is recorded.
    KeyCaptureSheet* sheet() const { return sheet_; }

private:
    void refresh();
    void followSheet();

    ShortcutControls model_;
    PopUpPicker* back_;
    GlassButton* backKey_;
    FormSection* navigate_;
    FormSection* confirm_;
    SegmentedPicker* choose_;
    FormRow* returnRow_;
    SwitchControl* return_;
    FormRow* commandTapRow_;
    PopUpPicker* commandTap_;
    FormRow* confirmKeyRow_;
    GlassButton* confirmKey_;
    GlassButton* clearConfirmKey_;
    QPointer<KeyCaptureSheet> sheet_;
};

}  // namespace ovinta
