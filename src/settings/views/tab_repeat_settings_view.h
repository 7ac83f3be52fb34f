#pragma once
// The auto-repeat sections of the behaviour page: "Hold ⌘Tab" with the mode's segments, the two
// custom sliders and the mode's footer, and "Piltaster" with its switch. Drawn from
// TabRepeatSettings.
#include "settings/tab_repeat_settings.h"

#include <QWidget>

namespace ovinta {

class FormSection;
class MeasureControl;
class SegmentedPicker;
class SwitchControl;

class TabRepeatSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit TabRepeatSettingsView(UserDefaults& defaults, QWidget* parent = nullptr);

    TabRepeatSettings& model() { return model_; }
    FormSection* holdSection() const { return hold_; }
    FormSection* arrowsSection() const { return arrowsSection_; }
    SegmentedPicker* modePicker() const { return mode_; }
    MeasureControl* delayRow() const { return delay_; }
    MeasureControl* rateRow() const { return rate_; }
    SwitchControl* arrowsSwitch() const { return arrows_; }

private:
    void refresh();

    TabRepeatSettings model_;
    FormSection* hold_;
    FormSection* arrowsSection_;
    SegmentedPicker* mode_;
    MeasureControl* delay_;
    MeasureControl* rate_;
    SwitchControl* arrows_;
};

}  // namespace ovinta
